#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
constexpr char kRequest[] = "activate\n";
constexpr char kAnswer[] = "ok\n";
constexpr int kLongestMessage = 64;

// The socket lives in the user's own runtime folder, named after the store, so that only
// copies on the same store meet and the name stays short enough for a socket.
QString ServerNameFor(const QString& storeFile) {
    const QByteArray digest =
        QCryptographicHash::hash(QFileInfo(storeFile).absoluteFilePath().toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(24);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/") + QFileInfo(storeFile).completeBaseName() + QLatin1Char('-') +
           QString::fromLatin1(digest) + QStringLiteral(".socket");
}

// The socket's address; false when the path does not fit one.
bool AddressOf(const QString& name, sockaddr_un& address) {
    const QByteArray path = QFile::encodeName(name);
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

// Only a process of the same user may bring this copy to the front.
bool PeerIsThisUser(int peer) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           credentials.uid == ::getuid();
}

// A socket left behind by a killed copy is removed; anything else of that name is left alone.
void RemoveStaleSocket(const QByteArray& path) {
    struct stat status {};
    if (::lstat(path.constData(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == ::getuid())
        ::unlink(path.constData());
}

// Writes all of text; false when the peer went away.
bool WriteAll(int fd, const char* text, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::send(fd, text, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}
} // namespace

SingleInstance::SingleInstance(const QString& storeFile)
    : lockFileName(storeFile + QStringLiteral(".lock")), serverName(ServerNameFor(storeFile)) {}

SingleInstance::~SingleInstance() {
    if (lockFile >= 0)
        ::close(lockFile);
    if (listener >= 0) {
        ::close(listener);
        ::unlink(QFile::encodeName(serverName).constData());
    }
}

SingleInstance::Start SingleInstance::Acquire() {
    QDir().mkpath(QFileInfo(lockFileName).absolutePath());
    // Never through a link: a link in the lock's place is not ours to follow.
    const int fd =
        ::open(QFile::encodeName(lockFileName).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Start::First;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Start::AlreadyRunning : Start::First;
    }
    lockFile = fd;
    // The holder's id is for a reader only; the lock holds whether or not it could be written.
    const std::string holder = std::to_string(::getpid()) + "\n";
    [[maybe_unused]] const bool named =
        ::ftruncate(fd, 0) == 0 &&
        ::pwrite(fd, holder.data(), holder.size(), 0) == static_cast<ssize_t>(holder.size());
    Listen();
    return Start::First;
}

void SingleInstance::Listen() {
    sockaddr_un address{};
    if (!AddressOf(serverName, address))
        return;
    // The lock is ours, so a socket left by a killed copy is no one's.
    RemoveStaleSocket(QFile::encodeName(serverName));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    // Made for the user alone from the start, not opened up and then closed.
    const mode_t previousMask = ::umask(077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(previousMask);
    if (!bound || ::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    listener = fd;
    auto* notifier = new QSocketNotifier(listener, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SingleInstance::AcceptPeers);
}

void SingleInstance::AcceptPeers() {
    for (;;) {
        const int peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (peer < 0)
            return;
        if (!PeerIsThisUser(peer)) {
            ::close(peer);
            continue;
        }
        auto* notifier = new QSocketNotifier(peer, QSocketNotifier::Read, this);
        auto received = std::make_shared<QByteArray>();
        connect(notifier, &QSocketNotifier::activated, this,
                [this, peer, notifier, received] { Answer(peer, notifier, *received); });
    }
}

// Reads the peer's request as it arrives; a whole request is answered, then the peer is closed.
void SingleInstance::Answer(int peer, QSocketNotifier* notifier, QByteArray& received) {
    char buffer[kLongestMessage];
    const ssize_t count = ::recv(peer, buffer, sizeof buffer, 0);
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (count > 0)
        received.append(buffer, count);
    const bool lineComplete = received.contains('\n');
    if (count > 0 && !lineComplete && received.size() < kLongestMessage)
        return;
    if (received == kRequest) {
        WriteAll(peer, kAnswer, sizeof kAnswer - 1);
        emit activationRequested();
    }
    notifier->setEnabled(false);
    notifier->deleteLater();
    ::close(peer);
}

bool SingleInstance::ActivateRunningCopy(int timeoutMilliseconds) {
    sockaddr_un address{};
    if (!AddressOf(serverName, address))
        return false;
    QElapsedTimer elapsed;
    elapsed.start();
    // The running copy may have taken the lock a moment ago and not be listening yet.
    while (elapsed.elapsed() < timeoutMilliseconds) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            const timeval wait{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            QByteArray answer;
            bool sent = WriteAll(fd, kRequest, sizeof kRequest - 1);
            char buffer[kLongestMessage];
            while (sent && !answer.contains('\n') && answer.size() < kLongestMessage) {
                const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
                if (count < 0 && errno == EINTR)
                    continue;
                if (count <= 0)
                    break;
                answer.append(buffer, count);
            }
            ::close(fd);
            return answer == kAnswer;
        }
        ::close(fd);
        QThread::msleep(100);
    }
    return false;
}
