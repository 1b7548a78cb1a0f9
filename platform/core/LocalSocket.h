#pragma once
#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>
#include <sys/socket.h>
#include <sys/types.h>

// Exchanges over a local (Unix) stream socket that never wait past one deadline, whatever is
// at the other end: the socket is non-blocking, and every wait is a poll for the time left.

using SocketDeadline = std::chrono::steady_clock::time_point;

SocketDeadline DeadlineIn(std::chrono::milliseconds time);
int MillisecondsLeft(SocketDeadline deadline);

// True when the socket is ready for events before the deadline.
bool WaitFor(int fd, short events, SocketDeadline deadline);

// A non-blocking socket connected to address before the deadline; -1 otherwise (also where a
// listener's queue is full: a local connect would wait for it).
int ConnectBefore(const sockaddr* address, socklen_t size, SocketDeadline deadline);

// All of data sent before the deadline; false when it could not be.
bool SendAll(int fd, std::string_view data, SocketDeadline deadline);

// Exactly size bytes received before the deadline; false when the other end closed first or
// the deadline passed.
bool ReceiveExactly(int fd, char* data, std::size_t size, SocketDeadline deadline);

// The user the process at the other end runs as: for a connection made, the process that
// listened; for one accepted, the process that connected.
std::optional<uid_t> PeerUser(int fd);
