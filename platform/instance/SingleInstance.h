#pragma once
#include "ActivationRequest.h"
#include "SocketPlace.h"

#include <QObject>

#include <filesystem>
#include <optional>
#include <string>

class QSocketNotifier;

// One running copy of a program per store. The first start locks a file beside the store
// (flock, which the system lets go when the process ends, however it ends) and listens on a
// local socket for later starts of the same user; a later start finds the file locked, asks
// the running copy to come to the front, and ends. Copies under other program names have
// stores, and locks, of their own. The lock file names the holder's process id for a reader
// when it is this user's file alone; one that is linked elsewhere too, belongs to someone else
// or is no plain file locks all the same but is never written. Nothing is synced to disk for
// it, so taking it costs no disk wait at start-up. The socket is
// a plain Unix socket watched by the event loop, so no network library is loaded for it.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    // The store is named by the file system's bytes, which need not be UTF-8.
    explicit SingleInstance(const std::filesystem::path& storeFile);
    ~SingleInstance() override;

    // Unlocked: the lock file cannot be used (a link in its place, a folder that cannot be
    // written), so this start cannot tell whether another copy runs on the same store.
    enum class Start { First, AlreadyRunning, Unlocked };
    // Takes the lock and, when it is this start's, starts listening.
    Start Acquire();
    // Asks the running copy to come to the front, handing it the launcher's tokens; true when
    // it confirmed within the time. A copy that is still starting up, or that turned the
    // connection away while busy with others, is asked again until then. Never waits longer,
    // whatever is at the socket's place.
    bool ActivateRunningCopy(const ActivationRequest& request, int timeoutMilliseconds = 3000);

    std::string LockFileName() const { return lockFile.string(); }

signals:
    // Another start of the program on the same store asked this copy to come to the front.
    void activationRequested(const ActivationRequest& request);

private:
    struct Peer;
    const SocketPlace& Place();
    void Listen();
    void AcceptPeers();
    void PauseListening();
    void Answer(Peer& peer);
    void Drop(Peer& peer);

    std::filesystem::path storeFile;
    std::filesystem::path lockFile;
    // Chosen once the store's folder exists, since the socket may have to go there.
    std::optional<SocketPlace> place;
    int lockDescriptor = -1;
    int listener = -1;
    QSocketNotifier* listening = nullptr;
    int peers = 0;
};
