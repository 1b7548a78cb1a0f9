/*
 * Judges by owner and mode bits which files, links and folders the program may use, and names
 * their owners.
 */
#include "FileOwner.h"

#include "FilePlace.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

// The sticky bit must be set too, as in mode 1777: without it, anyone who can write here could
// delete others' files.
bool IsSharedFolder(const struct stat& info) {
    return S_ISDIR(info.st_mode) && (info.st_mode & S_IWOTH) && (info.st_mode & S_ISVTX);
}

bool MayFollow(const struct stat& link, uid_t user) {
    return link.st_uid == user || link.st_uid == 0;
}

std::optional<ForeignPlace> AnotherUsersPlace(const std::filesystem::path& file, LinkHandling links) {
    return FindFilePlace(file, links, MissingFolders::Leave).foreign;
}

bool BelongsToThisUser(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid();
}

std::string UserName(uid_t owner) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // An unknown id also returns 0, but with found null; its number is then the name.
    if (::getpwuid_r(owner, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
        *found->pw_name)
        return found->pw_name;
    return std::to_string(owner);
}

// Judged through the open descriptor, so renaming the path cannot swap the folder.
bool MayMakeFilesIn(int folder) {
    struct stat info {};
    return ::fstat(folder, &info) == 0 && S_ISDIR(info.st_mode) &&
           (info.st_uid == ::geteuid() || IsSharedFolder(info));
}
