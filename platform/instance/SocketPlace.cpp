/*
 * Picks a private folder for the socket, this user's runtime folder or else the store's own, and
 * builds the socket's address in it. The constructor does all of this once; if no folder passes,
 * the descriptor stays -1 and the other methods do nothing. Checking and removing go through the
 * held descriptor, so they act on the very folder that was examined.
 */
#include "SocketPlace.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStandardPaths>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A socket name is kept well within an address, whatever the program's file is called.
constexpr std::size_t kLongestBaseName = 40;

// Named after the store, so that only copies on the same store meet.
std::string SocketNameFor(const std::filesystem::path& storeFile) {
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(storeFile.string()), QCryptographicHash::Sha256)
            .toHex()
            .left(24);
    std::string base = storeFile.stem().string();
    // The digest keeps names apart when "store" stands in: at most 40 + 1 + 24 + 7 = 72 bytes in
    // all.
    if (base.size() > kLongestBaseName)
        base = "store";
    return base + "-" + digest.toStdString() + ".socket";
}

// The folder held open when it is this user's and no one else may put anything into it.
int OpenPrivateFolder(const std::string& path) {
    if (path.empty())
        return -1;
    // Opened before it is examined, so the folder checked is the folder kept. Mode 0755 passes,
    // 0775 does not.
    const int fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat status {};
    if (fd >= 0 && ::fstat(fd, &status) == 0 && status.st_uid == ::getuid() &&
        (status.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

bool Fits(const std::string& path, const sockaddr_un& address) {
    // Strictly smaller, which leaves a zero byte from the cleared address to end the path.
    return !path.empty() && path.size() < sizeof address.sun_path;
}
} // namespace

SocketPlace::SocketPlace(const std::filesystem::path& storeFile)
    : name(SocketNameFor(std::filesystem::absolute(storeFile))) {
    std::string path =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).toStdString();
    folder = OpenPrivateFolder(path);
    if (folder < 0) {
        path = std::filesystem::absolute(storeFile).parent_path().string();
        folder = OpenPrivateFolder(path);
    }
    if (folder < 0)
        return;
    address.sun_family = AF_UNIX;
    std::string whole = path + "/" + name;
    // This shorter path leads through the open descriptor, so it holds only in this process and
    // while the folder stays open.
    if (!Fits(whole, address))
        whole = "/proc/self/fd/" + std::to_string(folder) + "/" + name;
    if (!Fits(whole, address)) {
        ::close(folder);
        folder = -1;
        return;
    }
    std::memcpy(address.sun_path, whole.data(), whole.size());
}

SocketPlace::~SocketPlace() {
    if (folder >= 0)
        ::close(folder);
}

bool SocketPlace::HoldsOwnSocket() const {
    struct stat status {};
    return folder >= 0 && ::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISSOCK(status.st_mode) && status.st_uid == ::getuid();
}

void SocketPlace::RemoveOwnSocket() const {
    if (HoldsOwnSocket())
        ::unlinkat(folder, name.c_str(), 0);
}
