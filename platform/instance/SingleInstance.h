#pragma once
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

// One running copy of a program per store. The first start takes a lock file beside the store
// and listens for later starts of the same user; a later start finds the lock taken, asks the
// running copy to come to the front, and ends. The lock of a copy that was killed is stale and
// taken over. Copies under other program names have stores, and locks, of their own.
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

    const QString& LockFileName() const { return lockFileName; }
    const QString& ServerName() const { return serverName; }

signals:
    // Another start of the program on the same store asked this copy to come to the front.
    void activationRequested();

private:
    void Listen();
    void Answer();

    QString lockFileName;
    QString serverName;
    QLockFile lock;
    QLocalServer server;
};
