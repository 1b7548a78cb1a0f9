#include "SwaySession.h"

#include "SwayIpc.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
using Clock = std::chrono::steady_clock;

// What the program knows of the sway at one socket; a new socket (a sway started anew) is
// asked afresh.
struct KnownSway {
    std::string socket;
    bool treeAsked = false;
    std::optional<std::string> tree;
    Clock::time_point restUntil{};
};

KnownSway& Known() {
    static KnownSway known;
    return known;
}

// The session's sway, or nothing where the session has none.
KnownSway* SessionSway() {
    const char* socket = SwaySocketPath();
    if (!socket)
        return nullptr;
    KnownSway& known = Known();
    if (known.socket != socket) {
        known = KnownSway{};
        known.socket = socket;
    }
    return &known;
}

void ForgetTree(KnownSway& sway) {
    sway.treeAsked = false;
    sway.tree.reset();
}

std::optional<std::string> Ask(KnownSway& sway, SwayMessage type, const std::string& payload) {
    if (Clock::now() < sway.restUntil)
        return std::nullopt;
    std::optional<std::string> reply = AskSway(sway.socket, type, payload);
    if (!reply)
        sway.restUntil = Clock::now() + kSwayRest;
    return reply;
}
} // namespace

std::optional<std::string> SwayTreeNow() {
    KnownSway* sway = SessionSway();
    if (!sway)
        return std::nullopt;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return Ask(*sway, SwayMessage::GetTree, {});
    if (!sway->treeAsked) {
        sway->tree = Ask(*sway, SwayMessage::GetTree, {});
        sway->treeAsked = true;
        // Queued: it runs once this event has been handled, or in a modal loop that the event
        // opens, when the program looks at sway again after the user has had a say.
        QMetaObject::invokeMethod(
            application, [] { ForgetTree(Known()); }, Qt::QueuedConnection);
    }
    return sway->tree;
}

bool RunSwayCommandOn(qint64 id, const std::string& command) {
    KnownSway* sway = SessionSway();
    if (!sway)
        return false;
    const std::optional<std::string> reply =
        Ask(*sway, SwayMessage::RunCommand, "[con_id=" + std::to_string(id) + "] " + command);
    if (!reply)
        return false;
    ForgetTree(*sway);
    const QJsonArray results = QJsonDocument::fromJson(QByteArray::fromStdString(*reply)).array();
    return !results.isEmpty() && results.first().toObject().value(QLatin1String("success")).toBool();
}
