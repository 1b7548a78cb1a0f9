/*
 * Exchanges messages with sway over its Unix socket, with one connection for each message, and
 * reads the JSON that comes back. AskSway frames a request, sends it and collects the reply;
 * RunSwayCommandOn builds on it to address one container and check the result. ForEachSwayNode
 * takes a tree fetched earlier and hands its nodes to a visitor, which can pick out a window with
 * IsSwayWindowOf. No state is kept between calls, and AskSway blocks its thread while it waits.
 */
#include "SwayIpc.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {
constexpr char kMagic[] = "i3-ipc";
// Counts the letters without the closing zero of the literal, which is not sent.
constexpr std::size_t kMagicSize = 6;
constexpr int kPatienceMilliseconds = 1000;
constexpr std::uint32_t kLongestReply = 64u << 20;

bool SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL makes a closed connection an error return here; without it SIGPIPE would
        // end the program.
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
        // The wait starts anew for each piece, so it limits the silence between two pieces and not
        // the time for the whole reply.
        if (poll(&descriptor, 1, kPatienceMilliseconds) <= 0)
            return false;
        const ssize_t got = recv(fd, data, size, 0);
        if (got <= 0)
            return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

void Walk(const QJsonObject& node, bool inScratchpad,
          const std::function<void(const QJsonObject& node, bool inScratchpad)>& visit) {
    // Once true it stays true for the whole subtree, so a window nested in a container under
    // __i3_scratch counts as hidden too.
    inScratchpad =
        inScratchpad || node.value(QLatin1String("name")).toString() == QLatin1String("__i3_scratch");
    visit(node, inScratchpad);
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue child : node.value(QLatin1String(children)).toArray())
            Walk(child.toObject(), inScratchpad, visit);
}
} // namespace

const char* SwaySocketPath() {
    const char* path = std::getenv("SWAYSOCK");
    return path && *path ? path : nullptr;
}

std::optional<std::string> AskSway(const std::string& socketPath, SwayMessage type,
                                   const std::string& payload) {
    sockaddr_un address{};
    // The path needs room for its closing zero: where sun_path has 108 bytes, the longest path
    // accepted has 107.
    if (socketPath.size() >= sizeof address.sun_path)
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> reply;
    std::string message(kMagic, kMagicSize);
    // The length counts the payload alone, in the machine's own byte order. A get_tree request has
    // no payload, so it is 6 + 4 + 4 = 14 bytes long.
    const std::uint32_t header[2] = {static_cast<std::uint32_t>(payload.size()),
                                     static_cast<std::uint32_t>(type)};
    message.append(reinterpret_cast<const char*>(header), sizeof header);
    message += payload;
    char replyHeader[kMagicSize + 8];
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        SendAll(fd, message.data(), message.size()) && ReceiveAll(fd, replyHeader, sizeof replyHeader) &&
        std::memcmp(replyHeader, kMagic, kMagicSize) == 0) {
        std::uint32_t length = 0;
        std::memcpy(&length, replyHeader + kMagicSize, sizeof length);
        std::string body(length, '\0');
        if (length <= kLongestReply && ReceiveAll(fd, body.data(), length))
            reply = std::move(body);
    }
    close(fd);
    return reply;
}

bool RunSwayCommandOn(qint64 id, const std::string& command) {
    const char* socket = SwaySocketPath();
    if (!socket)
        return false;
    const std::optional<std::string> reply =
        AskSway(socket, SwayMessage::RunCommand, "[con_id=" + std::to_string(id) + "] " + command);
    if (!reply)
        return false;
    // sway answers with an array of results, one for each command, and only the first is read, so
    // pass a single command. A reply that is not JSON gives an empty array and so false.
    const QJsonArray results = QJsonDocument::fromJson(QByteArray::fromStdString(*reply)).array();
    return !results.isEmpty() && results.first().toObject().value(QLatin1String("success")).toBool();
}

void ForEachSwayNode(const std::string& tree,
                     const std::function<void(const QJsonObject& node, bool inScratchpad)>& visit) {
    Walk(QJsonDocument::fromJson(QByteArray::fromStdString(tree)).object(), false, visit);
}

bool IsSwayWindowOf(const QJsonObject& node, qint64 pid, const QString& title) {
    // A container without a pid reads as -1, which no real process has.
    return node.value(QLatin1String("pid")).toInteger(-1) == pid &&
           node.value(QLatin1String("name")).toString() == title;
}
