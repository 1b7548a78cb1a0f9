#include "SwayIpc.h"

#include "LocalSocket.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
constexpr char kMagic[] = "i3-ipc";
constexpr std::size_t kMagicSize = 6;
constexpr std::size_t kHeaderSize = kMagicSize + 8;
// The replies the program reads are get_tree's, a few kilobytes a window, and a command's.
constexpr std::uint32_t kLongestReply = 8u << 20;
// A reply is taken in pieces of this size, so room is made only for what came.
constexpr std::size_t kPiece = 64u << 10;

bool IsThisUserOrRoot(uid_t uid) {
    return uid == ::getuid() || uid == 0;
}

// The socket at path, held open, when this user or root made it; -1 otherwise.
int OpenSwaySocket(const std::string& path) {
    const int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    struct stat status {};
    if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode) && IsThisUserOrRoot(status.st_uid))
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// A connection to the socket held open as socketFile (through its descriptor, so to the very
// socket whose owner was checked) that a process of this user or root serves; -1 otherwise.
int ConnectToSway(int socketFile, SocketDeadline deadline) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = "/proc/self/fd/" + std::to_string(socketFile);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ConnectBefore(reinterpret_cast<const sockaddr*>(&address), sizeof address, deadline);
    if (fd < 0)
        return -1;
    const std::optional<uid_t> peer = PeerUser(fd);
    if (peer && IsThisUserOrRoot(*peer))
        return fd;
    ::close(fd);
    return -1;
}

std::string Message(SwayMessage type, const std::string& payload) {
    std::string message(kMagic, kMagicSize);
    const std::uint32_t header[2] = {static_cast<std::uint32_t>(payload.size()),
                                     static_cast<std::uint32_t>(type)};
    message.append(reinterpret_cast<const char*>(header), sizeof header);
    return message + payload;
}

// The reply to a message of type, whole, before the deadline.
std::optional<std::string> ReceiveReply(int fd, SwayMessage type, SocketDeadline deadline) {
    char header[kHeaderSize];
    if (!ReceiveExactly(fd, header, sizeof header, deadline) || std::memcmp(header, kMagic, kMagicSize) != 0)
        return std::nullopt;
    std::uint32_t length = 0;
    std::uint32_t replyType = 0;
    std::memcpy(&length, header + kMagicSize, sizeof length);
    std::memcpy(&replyType, header + kMagicSize + sizeof length, sizeof replyType);
    if (length > kLongestReply || replyType != static_cast<std::uint32_t>(type))
        return std::nullopt;
    std::string body;
    while (body.size() < length) {
        const std::size_t had = body.size();
        body.resize(had + std::min<std::size_t>(kPiece, length - had));
        if (!ReceiveExactly(fd, body.data() + had, body.size() - had, deadline))
            return std::nullopt;
    }
    return body;
}

void Walk(const QJsonObject& node, bool inScratchpad,
          const std::function<void(const QJsonObject& node, bool inScratchpad)>& visit) {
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
    const SocketDeadline deadline = DeadlineIn(kSwayExchangeTime);
    const int socketFile = OpenSwaySocket(socketPath);
    if (socketFile < 0)
        return std::nullopt;
    const int fd = ConnectToSway(socketFile, deadline);
    ::close(socketFile);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> reply;
    if (SendAll(fd, Message(type, payload), deadline))
        reply = ReceiveReply(fd, type, deadline);
    ::close(fd);
    return reply;
}

void ForEachSwayNode(const std::string& tree,
                     const std::function<void(const QJsonObject& node, bool inScratchpad)>& visit) {
    Walk(QJsonDocument::fromJson(QByteArray::fromStdString(tree)).object(), false, visit);
}

bool IsSwayWindowOf(const QJsonObject& node, qint64 pid, const QString& title) {
    return node.value(QLatin1String("pid")).toInteger(-1) == pid &&
           node.value(QLatin1String("name")).toString() == title;
}
