#include "LocalSocket.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

SocketDeadline DeadlineIn(std::chrono::milliseconds time) {
    return std::chrono::steady_clock::now() + time;
}

int MillisecondsLeft(SocketDeadline deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool WaitFor(int fd, short events, SocketDeadline deadline) {
    pollfd watched{fd, events, 0};
    for (;;) {
        const int left = MillisecondsLeft(deadline);
        if (left == 0)
            return false;
        const int ready = ::poll(&watched, 1, left);
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0 && (watched.revents & events) != 0;
    }
}

int ConnectBefore(const sockaddr* address, socklen_t size, SocketDeadline deadline) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    bool connected = ::connect(fd, address, size) == 0;
    if (!connected && errno == EINPROGRESS && WaitFor(fd, POLLOUT, deadline)) {
        int error = 0;
        socklen_t errorSize = sizeof error;
        connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &errorSize) == 0 && error == 0;
    }
    if (connected)
        return fd;
    ::close(fd);
    return -1;
}

bool SendAll(int fd, std::string_view data, SocketDeadline deadline) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t count = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (count > 0) {
            sent += static_cast<std::size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno == EAGAIN && WaitFor(fd, POLLOUT, deadline))
            continue;
        return false;
    }
    return true;
}

bool ReceiveExactly(int fd, char* data, std::size_t size, SocketDeadline deadline) {
    std::size_t received = 0;
    while (received < size) {
        const ssize_t count = ::recv(fd, data + received, size - received, 0);
        if (count > 0) {
            received += static_cast<std::size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno == EAGAIN && WaitFor(fd, POLLIN, deadline))
            continue;
        return false;
    }
    return true;
}

std::optional<uid_t> PeerUser(int fd) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return std::nullopt;
    return credentials.uid;
}
