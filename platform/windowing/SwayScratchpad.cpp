/*
 * Puts this program's window into sway's scratchpad, fetches it back, and hands the focus to a
 * dialog that has just appeared. Each operation on a window asks sway for its tree, finds the
 * window there by process id and title, and sends a command to the container id found. Nothing is
 * remembered between calls, so the title has to match the one sway knows at that moment. The focus
 * part runs from a timer, since the dialog may not be in the tree yet, and FocusStepFor decides
 * from each tree whether to wait, leave things or act. The exchanges with sway block the calling
 * thread.
 */
#include "SwayScratchpad.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWidget>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
constexpr char kMagic[] = "i3-ipc";
constexpr std::size_t kMagicSize = 6;
constexpr std::uint32_t kRunCommand = 0;
constexpr std::uint32_t kGetTree = 4;
constexpr int kPatienceMilliseconds = 1000;
constexpr std::uint32_t kLongestReply = 64u << 20;
// How often and how many times a dialog that has just appeared is looked for in sway's tree:
// sway shows a window once its first frame is drawn, after Qt reports it exposed.
constexpr int kFocusPollMilliseconds = 50;
// 20 polls 50 ms apart give the dialog about one second to appear.
constexpr int kFocusPolls = 20;

const char* SocketPath() {
    const char* path = std::getenv("SWAYSOCK");
    // An empty SWAYSOCK counts as no socket.
    return path && *path ? path : nullptr;
}

bool SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // send may take only a part of the data, so the loop goes on from where it stopped.
        const ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool ReceiveAll(int fd, char* data, std::size_t size) {
    while (size > 0) {
        pollfd descriptor{fd, POLLIN, 0};
        if (poll(&descriptor, 1, kPatienceMilliseconds) <= 0)
            return false;
        const ssize_t got = recv(fd, data, size, 0);
        // 0 means that sway closed the connection before all the bytes came, which counts as a
        // failure like an error does.
        if (got <= 0)
            return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// The container of sway's tree that holds this program's window of that title, and whether it
// lies in the scratchpad's hidden workspace.
struct Found {
    // Stays below zero until a window is found; FindWindow tests for that.
    qint64 id = -1;
    bool hidden = false;
};

// Searches depth first. A match ends the descent into that node only, and its siblings are still
// searched, so of two windows with the same title the one reached last is kept.
void Find(const QJsonObject& node, qint64 pid, const QString& title, bool inScratchpad, Found& found) {
    inScratchpad =
        inScratchpad || node.value(QLatin1String("name")).toString() == QLatin1String("__i3_scratch");
    if (node.value(QLatin1String("pid")).toInteger(-1) == pid &&
        node.value(QLatin1String("name")).toString() == title) {
        found = {node.value(QLatin1String("id")).toInteger(-1), inScratchpad};
        return;
    }
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue child : node.value(QLatin1String(children)).toArray())
            Find(child.toObject(), pid, title, inScratchpad, found);
}

std::optional<Found> FindWindow(const QWidget& window) {
    const char* socket = SocketPath();
    if (!socket)
        return std::nullopt;
    const std::optional<std::string> tree = AskSway(socket, kGetTree, {});
    if (!tree)
        return std::nullopt;
    Found found;
    // A reply that is not JSON parses to an empty object, which leaves the id at -1 and so ends as
    // not found.
    Find(QJsonDocument::fromJson(QByteArray::fromStdString(*tree)).object(), getpid(), window.windowTitle(),
         false, found);
    if (found.id < 0)
        return std::nullopt;
    return found;
}

// The program's window of that title that sway shows, and the window that has the focus.
struct FocusNodes {
    QJsonObject window;
    QJsonObject focused;
};

// Goes through the whole tree without stopping at a match, since the focused node may come after
// the window. A window in the scratchpad is passed over, so it counts as not shown yet.
void FindFocus(const QJsonObject& node, qint64 pid, const QString& title, bool inScratchpad,
               FocusNodes& found) {
    inScratchpad =
        inScratchpad || node.value(QLatin1String("name")).toString() == QLatin1String("__i3_scratch");
    if (node.value(QLatin1String("focused")).toBool())
        found.focused = node;
    if (!inScratchpad && node.value(QLatin1String("pid")).toInteger(-1) == pid &&
        node.value(QLatin1String("name")).toString() == title)
        found.window = node;
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue child : node.value(QLatin1String(children)).toArray())
            FindFocus(child.toObject(), pid, title, inScratchpad, found);
}

bool RunOn(const QWidget& window, const char* command) {
    const std::optional<Found> found = FindWindow(window);
    if (!found)
        return false;
    // The criteria in front confine the command to one container: for id 12 and "move scratchpad"
    // sway gets "[con_id=12] move scratchpad".
    const std::optional<std::string> reply =
        AskSway(SocketPath(), kRunCommand, "[con_id=" + std::to_string(found->id) + "] " + command);
    if (!reply)
        return false;
    const QJsonArray results = QJsonDocument::fromJson(QByteArray::fromStdString(*reply)).array();
    return !results.isEmpty() && results.first().toObject().value(QLatin1String("success")).toBool();
}
} // namespace

std::optional<std::string> AskSway(const std::string& socketPath, std::uint32_t type,
                                   const std::string& payload) {
    sockaddr_un address{};
    if (socketPath.size() >= sizeof address.sun_path)
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    // Set only once a header with the right magic and the whole body have arrived, so a reply that
    // breaks off gives nothing and not a partial text.
    std::optional<std::string> reply;
    std::string message(kMagic, kMagicSize);
    const std::uint32_t header[2] = {static_cast<std::uint32_t>(payload.size()), type};
    message.append(reinterpret_cast<const char*>(header), sizeof header);
    message += payload;
    char replyHeader[kMagicSize + 8];
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        SendAll(fd, message.data(), message.size()) && ReceiveAll(fd, replyHeader, sizeof replyHeader) &&
        std::memcmp(replyHeader, kMagic, kMagicSize) == 0) {
        std::uint32_t length = 0;
        // The header has the magic at 0, the length at 6 and the type at 10. Offset 6 is not
        // aligned for a 32-bit number, hence the memcpy.
        std::memcpy(&length, replyHeader + kMagicSize, sizeof length);
        std::string body(length, '\0');
        if (length <= kLongestReply && ReceiveAll(fd, body.data(), length))
            reply = std::move(body);
    }
    close(fd);
    return reply;
}

SwayFocusStep FocusStepFor(const std::string& tree, qint64 pid, const QString& title) {
    FocusNodes found;
    FindFocus(QJsonDocument::fromJson(QByteArray::fromStdString(tree)).object(), pid, title, false, found);
    if (found.window.isEmpty())
        return {SwayFocusStep::Wait};
    // With pid 500 and the dialog unfocused, a focused node of pid 500 leads to Focus and one of
    // pid 700 to Leave. A focused node without a pid, or no focused node at all, reads as -1 and
    // also gives Leave.
    if (found.window.value(QLatin1String("focused")).toBool() ||
        found.focused.value(QLatin1String("pid")).toInteger(-1) != pid)
        return {SwayFocusStep::Leave};
    return {SwayFocusStep::Focus, found.window.value(QLatin1String("id")).toInteger(-1)};
}

void FocusAppearedDialogInSway(QWidget* dialog) {
    if (!SocketPath())
        return;
    // The dialog is the timer's parent and the connection's context, so destroying it ends the
    // polling and the lambda does not run with a dangling pointer.
    auto* timer = new QTimer(dialog);
    timer->setInterval(kFocusPollMilliseconds);
    QObject::connect(timer, &QTimer::timeout, dialog, [timer, dialog, polls = 0]() mutable {
        const char* socket = SocketPath();
        const std::optional<std::string> tree = socket ? AskSway(socket, kGetTree, {}) : std::nullopt;
        // Without an answer from sway the step is Leave, which ends the polling; trying again
        // could block the thread at each tick.
        const SwayFocusStep step =
            tree ? FocusStepFor(*tree, getpid(), dialog->windowTitle()) : SwayFocusStep{SwayFocusStep::Leave};
        if (step.what == SwayFocusStep::Focus)
            AskSway(socket, kRunCommand, "[con_id=" + std::to_string(step.id) + "] focus");
        // Only a Wait reaches the counter, as Leave and Focus end the polling at once. A dialog
        // that was closed or hidden meanwhile ends it too.
        if (step.what != SwayFocusStep::Wait || ++polls >= kFocusPolls || !dialog->isVisible()) {
            timer->stop();
            // This runs inside the timer's own signal, so the timer must outlive the call and is
            // deleted from the event loop.
            timer->deleteLater();
        }
    });
    timer->start();
}

bool SwayScratchpadAvailable() {
    return SocketPath() != nullptr;
}

std::optional<bool> InSwayScratchpad(const QWidget& window) {
    const std::optional<Found> found = FindWindow(window);
    if (!found)
        return std::nullopt;
    // The pair of "no value" and false matters to callers: no value means that sway gave no answer
    // or has no such window, false that it shows the window.
    return found->hidden;
}

bool MoveToSwayScratchpad(const QWidget& window) {
    return RunOn(window, "move scratchpad");
}

bool ShowFromSwayScratchpad(const QWidget& window) {
    // The command is sent only for a window known to be hidden; an unknown state counts as not
    // hidden. Each half fetches the tree for itself.
    return InSwayScratchpad(window).value_or(false) && RunOn(window, "scratchpad show");
}
