#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr char kRequest[] = "activate\n";
constexpr char kAnswer[] = "ok\n";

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

// Only a process of the same user may bring this copy to the front.
bool PeerIsThisUser(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    const auto fd = static_cast<int>(socket.socketDescriptor());
    return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}
} // namespace

SingleInstance::SingleInstance(const QString& storeFile)
    : lockFileName(storeFile + QStringLiteral(".lock")), serverName(ServerNameFor(storeFile)),
      lock(lockFileName) {
    // A running copy holds its lock however long it runs; only a dead holder makes it stale.
    lock.setStaleLockTime(0);
    server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server, &QLocalServer::newConnection, this, &SingleInstance::Answer);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Start SingleInstance::Acquire() {
    QDir().mkpath(QFileInfo(lockFileName).absolutePath());
    if (lock.tryLock(0)) {
        Listen();
        return Start::First;
    }
    return lock.error() == QLockFile::LockFailedError ? Start::AlreadyRunning : Start::First;
}

void SingleInstance::Listen() {
    // The lock is ours, so a socket left by a killed copy is no one's.
    QLocalServer::removeServer(serverName);
    server.listen(serverName);
}

void SingleInstance::Answer() {
    while (QLocalSocket* peer = server.nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        if (!PeerIsThisUser(*peer)) {
            peer->abort();
            continue;
        }
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
            if (!peer->canReadLine())
                return;
            const bool asked = peer->readLine(64) == kRequest;
            if (asked) {
                peer->write(kAnswer);
                peer->flush();
                emit activationRequested();
            }
            peer->disconnectFromServer();
        });
    }
}

bool SingleInstance::ActivateRunningCopy(int timeoutMilliseconds) {
    QElapsedTimer elapsed;
    elapsed.start();
    // The running copy may have taken the lock a moment ago and not be listening yet.
    while (elapsed.elapsed() < timeoutMilliseconds) {
        QLocalSocket socket;
        socket.connectToServer(serverName);
        if (socket.waitForConnected(500)) {
            socket.write(kRequest);
            return socket.waitForBytesWritten(1000) && socket.waitForReadyRead(1000) &&
                   socket.readLine(64) == kAnswer;
        }
        QThread::msleep(100);
    }
    return false;
}
