#include "FileOwner.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr int kMostLinksFollowed = 40; // as the kernel allows in one path

bool IsSharedFolder(const struct stat& info) {
    return S_ISDIR(info.st_mode) && (info.st_mode & S_IWOTH) && (info.st_mode & S_ISVTX);
}

// A link may be trusted when the user made it, or root, who could write the file anyway.
bool MayFollow(const struct stat& link, uid_t user) {
    return link.st_uid == user || link.st_uid == 0;
}

// The path as the system follows it, one name at a time: how far it exists (every link on the
// way resolved) and whether a name below that is missing.
struct Walk {
    fs::path existing = "/";
    bool complete = true; // every name of the path exists
    std::optional<ForeignPlace> foreign;
    bool loops = false;
};

Walk Follow(const fs::path& path, bool followLast, uid_t user) {
    Walk walk;
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error) {
        walk.loops = true;
        return walk;
    }
    // Names still to follow, the next one last.
    std::vector<fs::path> names;
    for (const fs::path& name : absolute.relative_path())
        names.insert(names.begin(), name);
    int linksFollowed = 0;
    while (!names.empty()) {
        const fs::path name = names.back();
        names.pop_back();
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            walk.existing = walk.existing.parent_path();
            continue;
        }
        const fs::path next = walk.existing / name;
        struct stat info {};
        if (::lstat(next.c_str(), &info) != 0) {
            walk.complete = false;
            return walk;
        }
        if (S_ISLNK(info.st_mode) && (followLast || !names.empty())) {
            if (!MayFollow(info, user)) {
                walk.foreign = ForeignPlace{next, info.st_uid};
                return walk;
            }
            const fs::path target = fs::read_symlink(next, error);
            if (error || ++linksFollowed > kMostLinksFollowed) {
                walk.loops = true;
                return walk;
            }
            if (target.is_absolute())
                walk.existing = "/";
            std::vector<fs::path> targetNames;
            for (const fs::path& targetName : target.relative_path())
                targetNames.push_back(targetName);
            names.insert(names.end(), targetNames.rbegin(), targetNames.rend());
            continue;
        }
        walk.existing = next;
    }
    return walk;
}
} // namespace

std::optional<ForeignPlace> AnotherUsersPlace(const fs::path& file, LinkHandling links) {
    const uid_t user = ::geteuid();
    const Walk walk = Follow(file, links == LinkHandling::WriteThrough, user);
    if (walk.foreign || walk.loops)
        return walk.foreign;
    fs::path folder = walk.existing;
    if (walk.complete) {
        struct stat info {};
        if (links == LinkHandling::WriteThrough && ::lstat(walk.existing.c_str(), &info) == 0 &&
            info.st_uid != user)
            return ForeignPlace{walk.existing, info.st_uid};
        folder = walk.existing.parent_path();
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0 && info.st_uid != user && !IsSharedFolder(info))
        return ForeignPlace{folder, info.st_uid};
    return std::nullopt;
}

bool BelongsToThisUser(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid();
}

std::string UserName(uid_t owner) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(owner, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
        *found->pw_name)
        return found->pw_name;
    return std::to_string(owner);
}

bool MayMakeFilesIn(int folder) {
    struct stat info {};
    return ::fstat(folder, &info) == 0 && S_ISDIR(info.st_mode) &&
           (info.st_uid == ::geteuid() || IsSharedFolder(info));
}
