#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// One running copy of a program per store. The first start locks a file beside the store
// (flock, which the system lets go when the process ends, however it ends) and listens on a
// local socket for later starts of the same user; a later start finds the file locked, asks
// the running copy to come to the front, and ends. Copies under other program names have
// stores, and locks, of their own. The lock file names the holder's process id for a reader;
// nothing is synced to disk for it, so taking it costs no disk wait at start-up. The socket is
// a plain Unix socket watched by the event loop, so no network library is loaded for it.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& storeFile);
    ~SingleInstance() override;

    enum class Start { First, AlreadyRunning };
    // Takes the lock and starts listening. When the lock cannot be taken for another reason
    // than a running copy (a folder that cannot be written), this start counts as the first:
    // the program still runs.
    Start Acquire();
    // Asks the running copy to come to the front; true when it confirmed.
    bool ActivateRunningCopy(int timeoutMilliseconds = 3000);

signals:
    // Another start of the program on the same store asked this copy to come to the front.
    void activationRequested();

private:
    void Listen();
    void AcceptPeers();
    void Answer(int peer, QSocketNotifier* notifier, QByteArray& received);

    QString lockFileName;
    QString serverName;
    int lockFile = -1;
    int listener = -1;
};
