// A stand-in for sway's IPC socket, in one of the shapes a program may meet at SWAYSOCK:
//   fake_sway SOCKET SHAPE [TREE]
//   queue-full  listens and never accepts, its queue full, so a connect waits
//   mute        takes each message and never answers
//   trickle     answers a byte at a time, 20 ms apart
//   huge        answers with a length of 0xFFFFFFFF and nothing after it
//   flood       answers with a length of 0xFFFFFFFF and as many bytes as the client takes
//   answer      answers get_tree with TREE and every command with success
// It prints "ready" once it listens and "asked TYPE PAYLOAD" for each message it took, and
// ends on its own after a few seconds, so a client that would wait for it for good is let go.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr unsigned kLifetimeSeconds = 8;
constexpr char kMagic[] = "i3-ipc";
constexpr std::size_t kHeaderSize = 14;

bool ReadExactly(int fd, char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t got = ::read(fd, data, size);
        if (got <= 0)
            return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

std::string Reply(std::uint32_t type, const std::string& body, std::uint32_t length) {
    std::string reply(kMagic, 6);
    reply.append(reinterpret_cast<const char*>(&length), 4);
    reply.append(reinterpret_cast<const char*>(&type), 4);
    return reply + body;
}

// Takes one message; false when the peer sent none.
bool TakeMessage(int fd, std::uint32_t& type) {
    char header[kHeaderSize];
    std::uint32_t length = 0;
    if (!ReadExactly(fd, header, sizeof header))
        return false;
    std::memcpy(&length, header + 6, 4);
    std::memcpy(&type, header + 10, 4);
    std::string payload(length, '\0');
    if (!ReadExactly(fd, payload.data(), length))
        return false;
    std::printf("asked %u %s\n", type, payload.c_str());
    std::fflush(stdout);
    return true;
}

void FillOwnQueue(const sockaddr_un& address) {
    for (;;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return;
    }
}

void Serve(int connection, const std::string& shape, const std::string& tree, std::vector<int>& heldOpen) {
    std::uint32_t type = 0;
    while (TakeMessage(connection, type)) {
        const std::string body = type == 4 ? tree : R"([{"success":true}])";
        if (shape == "mute") {
            heldOpen.push_back(connection);
            return;
        }
        if (shape == "huge") {
            const std::string reply = Reply(type, {}, 0xFFFFFFFFu);
            (void)!::write(connection, reply.data(), reply.size());
            heldOpen.push_back(connection);
            return;
        }
        if (shape == "flood") {
            const std::string header = Reply(type, {}, 0xFFFFFFFFu);
            const std::string piece(64 * 1024, ' ');
            bool open = ::send(connection, header.data(), header.size(), MSG_NOSIGNAL) > 0;
            while (open)
                open = ::send(connection, piece.data(), piece.size(), MSG_NOSIGNAL) > 0;
            break;
        }
        const std::string reply = Reply(type, body, static_cast<std::uint32_t>(body.size()));
        if (shape == "trickle") {
            for (const char byte : reply) {
                if (::send(connection, &byte, 1, MSG_NOSIGNAL) != 1)
                    break;
                ::usleep(20000);
            }
        } else if (::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL) < 0) {
            break;
        }
    }
    ::close(connection);
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3)
        return 2;
    const std::string shape = argv[2];
    const std::string tree = argc > 3 ? argv[3] : "{}";
    ::alarm(kLifetimeSeconds);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, argv[1], sizeof address.sun_path - 1);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, shape == "queue-full" ? 0 : 8) != 0)
        return 1;
    if (shape == "queue-full")
        FillOwnQueue(address);
    std::puts("ready");
    std::fflush(stdout);
    if (shape == "queue-full") {
        ::pause();
        return 0;
    }
    std::vector<int> heldOpen;
    for (;;) {
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection >= 0)
            Serve(connection, shape, tree, heldOpen);
    }
}
