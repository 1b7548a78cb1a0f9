#pragma once
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>

// Where the single-copy socket of a store lives: in a folder of this user's that no one else may
// write (the runtime folder, else the store's own folder), never in a shared one such as /tmp.
// The folder is held open, so a whole path too long for a socket address is reached through it.
class SocketPlace {
public:
    explicit SocketPlace(const std::filesystem::path& storeFile);
    ~SocketPlace();
    SocketPlace(const SocketPlace&) = delete;
    SocketPlace& operator=(const SocketPlace&) = delete;

    // False when no private folder was found: then there is no socket.
    bool IsUsable() const { return folder >= 0; }
    const sockaddr* Address() const { return reinterpret_cast<const sockaddr*>(&address); }
    socklen_t AddressSize() const { return sizeof address; }

    // True when a socket of this user is there (and not a link or anyone else's socket).
    bool HoldsOwnSocket() const;
    // Removes a socket of this user's from the place; anything else there is left alone.
    void RemoveOwnSocket() const;

private:
    int folder = -1;
    std::string name;
    sockaddr_un address{};
};
