#include "SingleInstance.h"

#include "FilePlace.h"
#include "LocalSocket.h"

#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using Deadline = SocketDeadline;

constexpr char kAnswer[] = "ok\n";
constexpr qsizetype kLongestMessage = 1200;
// A peer says what it wants at once; one that keeps a connection open without a word is dropped
// after this long, and no more than this many are served at a time.
constexpr int kIdlePeerMilliseconds = 2000;
constexpr int kMostPeers = 8;
// With no descriptor left to accept with, the waiting connection stays queued: the listener
// rests this long rather than be woken for it again and again.
constexpr int kRestMilliseconds = 500;
constexpr int kRetryMilliseconds = 100;

// The process at the other end of a connected socket runs as this user: for a listener, the
// one that listened; for a peer, the one that connected.
bool OtherEndIsThisUser(int fd) {
    return PeerUser(fd) == ::getuid();
}

// One line read before the deadline, without its "\n"; empty when none came.
QByteArray ReceiveLine(int fd, Deadline deadline) {
    QByteArray received;
    char buffer[256];
    while (!received.contains('\n') && received.size() < kLongestMessage) {
        const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
        if (count > 0)
            received.append(buffer, count);
        else if (count < 0 && errno == EINTR)
            continue;
        else if (!(count < 0 && errno == EAGAIN && WaitFor(fd, POLLIN, deadline)))
            return {};
    }
    return received.left(received.indexOf('\n'));
}

// A connection to the running copy's socket, made without ever blocking past the deadline, when
// the socket is this user's and so is the process listening on it; -1 otherwise.
int ConnectToRunningCopy(const SocketPlace& place, Deadline deadline) {
    if (!place.HoldsOwnSocket())
        return -1;
    const int fd = ConnectBefore(place.Address(), place.AddressSize(), deadline);
    if (fd >= 0 && OtherEndIsThisUser(fd))
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// The lock file, opened without following a link, and without waiting or taking a terminal
// where something other than a plain file is in its place; read-only where it may not be
// written (a lock needs no more); -1 when there is none to be had. Its folder is found once,
// made where it is missing, and the file is opened in the folder that was checked: a folder
// swapped for a link under the way is never followed.
int OpenLockFile(const std::filesystem::path& path) {
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    const PlaceLookup lookup = FindFilePlace(path, LinkHandling::Replace, MissingFolders::Make);
    if (!lookup.place)
        return -1;
    const int folder = lookup.place->folder.Descriptor();
    const char* name = lookup.place->name.c_str();
    const int fd = ::openat(folder, name, O_RDWR | O_CREAT | kFlags, 0600);
    if (fd >= 0 || (errno != EACCES && errno != EISDIR && errno != EROFS && errno != EPERM))
        return fd;
    return ::openat(folder, name, O_RDONLY | kFlags);
}

// The holder's id is for a reader only; the lock holds whether or not it could be written. It
// goes only into a plain file of this user's that no other name leads to: a hard link in the
// lock file's place may be anyone's file.
void NameHolder(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1 ||
        status.st_uid != ::geteuid())
        return;
    const std::string holder = std::to_string(::getpid()) + "\n";
    [[maybe_unused]] const bool named =
        ::ftruncate(fd, 0) == 0 &&
        ::pwrite(fd, holder.data(), holder.size(), 0) == static_cast<ssize_t>(holder.size());
}
} // namespace

// A later start connected to this copy, until it has said what it wants.
struct SingleInstance::Peer : QObject {
    Peer(int fd, QObject* parent) : QObject(parent), fd(fd), notifier(fd, QSocketNotifier::Read) {
        idle.setSingleShot(true);
        idle.start(kIdlePeerMilliseconds);
    }
    ~Peer() override {
        notifier.setEnabled(false);
        ::close(fd);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    const int fd;
    QSocketNotifier notifier;
    QTimer idle;
    QByteArray received;
    bool dropped = false;
};

SingleInstance::SingleInstance(const std::filesystem::path& storeFile)
    : storeFile(storeFile), lockFile(storeFile.string() + ".lock") {}

SingleInstance::~SingleInstance() {
    // The socket goes before the lock: once the lock is free, the socket at this place may
    // already be the next copy's.
    if (listener >= 0) {
        place->RemoveOwnSocket();
        ::close(listener);
    }
    if (lockDescriptor >= 0)
        ::close(lockDescriptor);
}

SingleInstance::Start SingleInstance::Acquire() {
    const int fd = OpenLockFile(lockFile);
    if (fd < 0)
        return Start::Unlocked;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Start::AlreadyRunning : Start::Unlocked;
    }
    lockDescriptor = fd;
    NameHolder(fd);
    Listen();
    return Start::First;
}

const SocketPlace& SingleInstance::Place() {
    if (!place)
        place.emplace(storeFile);
    return *place;
}

void SingleInstance::Listen() {
    if (!Place().IsUsable())
        return;
    // The lock is ours, so a socket left by a killed copy is no one's.
    place->RemoveOwnSocket();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    // Made for the user alone from the start, not opened up and then closed.
    const mode_t previousMask = ::umask(077);
    const bool bound = ::bind(fd, place->Address(), place->AddressSize()) == 0;
    ::umask(previousMask);
    if (!bound || ::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    listener = fd;
    listening = new QSocketNotifier(listener, QSocketNotifier::Read, this);
    connect(listening, &QSocketNotifier::activated, this, &SingleInstance::AcceptPeers);
}

void SingleInstance::AcceptPeers() {
    for (;;) {
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                PauseListening();
            return;
        }
        if (peers >= kMostPeers || !OtherEndIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        auto* peer = new Peer(fd, this);
        ++peers;
        connect(&peer->notifier, &QSocketNotifier::activated, this, [this, peer] { Answer(*peer); });
        connect(&peer->idle, &QTimer::timeout, this, [this, peer] { Drop(*peer); });
    }
}

void SingleInstance::PauseListening() {
    listening->setEnabled(false);
    QTimer::singleShot(kRestMilliseconds, this, [this] { listening->setEnabled(true); });
}

// Reads the peer's request as it arrives; a whole request is answered, then the peer is closed.
void SingleInstance::Answer(Peer& peer) {
    if (peer.dropped)
        return;
    char buffer[256];
    const ssize_t count = ::recv(peer.fd, buffer, sizeof buffer, 0);
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (count > 0)
        peer.received.append(buffer, count);
    const qsizetype end = peer.received.indexOf('\n');
    if (count > 0 && end < 0 && peer.received.size() < kLongestMessage)
        return;
    const auto request = end < 0 ? std::nullopt
                                 : ActivationRequest::Decode(std::string_view(peer.received.constData(),
                                                                              static_cast<std::size_t>(end)));
    if (request) {
        const Deadline deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kRetryMilliseconds);
        SendAll(peer.fd, kAnswer, deadline);
    }
    Drop(peer);
    if (request)
        emit activationRequested(*request);
}

void SingleInstance::Drop(Peer& peer) {
    if (peer.dropped)
        return;
    peer.dropped = true;
    peer.notifier.setEnabled(false);
    peer.idle.stop();
    --peers;
    peer.deleteLater();
}

bool SingleInstance::ActivateRunningCopy(const ActivationRequest& request, int timeoutMilliseconds) {
    const Deadline deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    // The running copy may have taken the lock a moment ago and not be listening yet, or not
    // answering yet; and while it is busy with other starts, it closes a connection unheard.
    while (MillisecondsLeft(deadline) > 0) {
        const int fd = ConnectToRunningCopy(Place(), deadline);
        if (fd >= 0) {
            const bool confirmed =
                SendAll(fd, request.Encode(), deadline) && ReceiveLine(fd, deadline) + '\n' == kAnswer;
            ::close(fd);
            if (confirmed)
                return true;
        }
        QThread::msleep(static_cast<unsigned long>(std::min(kRetryMilliseconds, MillisecondsLeft(deadline))));
    }
    return false;
}
