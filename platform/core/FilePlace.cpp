#include "FilePlace.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr int kMostLinksFollowed = 40; // as the kernel allows in one path
// Each name of the path is made at most once; this bounds the walk however names come and go.
constexpr int kMostFoldersMade = 256;

// A handle on whatever is at name, never followed; usable as a folder for further *at calls.
int OpenName(int folder, const std::string& name) {
    return ::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
}

std::optional<std::string> LinkText(int link) {
    char text[PATH_MAX];
    const ssize_t length = ::readlinkat(link, "", text, sizeof text);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text)
        return std::nullopt;
    return std::string(text, static_cast<std::size_t>(length));
}

// The folder as a descriptor that can also be read and synced, where the user may read it.
OpenFolder Readable(OpenFolder folder) {
    const int fd = ::openat(folder.Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd >= 0 ? OpenFolder(fd) : std::move(folder);
}

class Walk {
public:
    Walk(LinkHandling links, MissingFolders folders) : links(links), folders(folders), user(::geteuid()) {}

    PlaceLookup Follow(const fs::path& file) {
        std::error_code error;
        const fs::path absolute = fs::absolute(file, error);
        if (error || !Root())
            return {};
        for (const fs::path& name : absolute.relative_path())
            names.insert(names.begin(), name.string());
        while (!names.empty()) {
            std::string name = std::move(names.back());
            names.pop_back();
            if (!Step(name))
                return Ended();
        }
        return Arrived();
    }

private:
    bool Root() {
        folder = OpenFolder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        folderPath = "/";
        return folder.IsOpen() && ::fstat(folder.Descriptor(), &folderInfo) == 0;
    }

    bool Enter(OpenFolder next, const fs::path& nextPath) {
        struct stat info {};
        return ::fstat(next.Descriptor(), &info) == 0 && Enter(std::move(next), nextPath, info);
    }

    // Enters next, whose information info was taken from next itself.
    bool Enter(OpenFolder next, const fs::path& nextPath, const struct stat& info) {
        if (!S_ISDIR(info.st_mode))
            return false;
        folder = std::move(next);
        folderPath = nextPath;
        folderInfo = info;
        return true;
    }

    // False when the walk ends here, with or without a place of someone else's.
    bool Step(const std::string& name) {
        const bool last = names.empty();
        fileName.clear();
        if (name.empty() || name == ".")
            return true;
        if (name == "..")
            return Enter(OpenFolder(OpenName(folder.Descriptor(), "..")), folderPath.parent_path());
        OpenFolder handle(OpenName(folder.Descriptor(), name));
        if (!handle.IsOpen())
            return errno == ENOENT && Missing(name, last);
        struct stat info {};
        if (::fstat(handle.Descriptor(), &info) != 0)
            return false;
        if (S_ISLNK(info.st_mode) && (!last || links == LinkHandling::WriteThrough))
            return FollowLink(handle, info, folderPath / name);
        if (!last)
            return Enter(std::move(handle), folderPath / name, info);
        fileName = name;
        existing = info;
        return true;
    }

    bool Missing(const std::string& name, bool last) {
        if (last) {
            fileName = name;
            return true;
        }
        // A folder would be made here: this folder must be the user's.
        if (FolderIsForeign() || folders == MissingFolders::Leave || ++foldersMade > kMostFoldersMade)
            return false;
        if (::mkdirat(folder.Descriptor(), name.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
        // Whatever is there now is looked at as any other name.
        names.push_back(name);
        return true;
    }

    bool FollowLink(const OpenFolder& link, const struct stat& info, const fs::path& linkPath) {
        if (!MayFollow(info, user)) {
            foreign = Foreign(linkPath, info.st_uid, ForeignKind::Link);
            return false;
        }
        const auto text = LinkText(link.Descriptor());
        if (!text || ++linksFollowed > kMostLinksFollowed)
            return false;
        const fs::path target = *text;
        if (target.is_absolute() && !Root())
            return false;
        std::vector<std::string> targetNames;
        for (const fs::path& targetName : target.relative_path())
            targetNames.push_back(targetName.string());
        names.insert(names.end(), targetNames.rbegin(), targetNames.rend());
        return true;
    }

    bool FolderIsForeign() {
        if (folderInfo.st_uid == user || IsSharedFolder(folderInfo))
            return false;
        foreign = ForeignPlace{.path = folderPath, .owner = folderInfo.st_uid, .kind = ForeignKind::Folder};
        struct stat parent {};
        if (::fstatat(folder.Descriptor(), "..", &parent, 0) == 0) {
            foreign->holderOwner = parent.st_uid;
            foreign->holderShared = IsSharedFolder(parent);
        }
        return true;
    }

    ForeignPlace Foreign(const fs::path& path, uid_t owner, ForeignKind kind) const {
        return ForeignPlace{.path = path,
                            .owner = owner,
                            .kind = kind,
                            .holderOwner = folderInfo.st_uid,
                            .holderShared = IsSharedFolder(folderInfo)};
    }

    PlaceLookup Ended() { return PlaceLookup{.place = std::nullopt, .foreign = foreign}; }

    PlaceLookup Arrived() {
        if (fileName.empty())
            return {};
        // The folder first: the file's owner matters only where its folder may be written.
        if (FolderIsForeign())
            return Ended();
        const fs::path path = folderPath / fileName;
        if (existing && links == LinkHandling::WriteThrough && existing->st_uid != user)
            return PlaceLookup{.place = std::nullopt,
                               .foreign = Foreign(path, existing->st_uid, ForeignKind::File)};
        return PlaceLookup{.place = FilePlace{.folder = Readable(std::move(folder)),
                                              .name = fileName,
                                              .path = path,
                                              .existing = existing,
                                              .folderInfo = folderInfo},
                           .foreign = std::nullopt};
    }

    const LinkHandling links;
    const MissingFolders folders;
    const uid_t user;
    // Names still to follow, the next one last.
    std::vector<std::string> names;
    OpenFolder folder;
    fs::path folderPath;
    struct stat folderInfo {};
    std::string fileName;
    std::optional<struct stat> existing;
    std::optional<ForeignPlace> foreign;
    int linksFollowed = 0;
    int foldersMade = 0;
};

// The folder of file opened in one lookup that follows no link at all, for the common case of
// a path without links to a file of the user's in the user's folder: what the walk would find,
// checked as the walk checks it, for three system calls in place of three a name. Anything
// else (a link on the way or at the name, a folder missing or not readable, another user's
// place, a kernel without openat2) is left to the walk, which follows it name by name.
std::optional<FilePlace> PlaceWithoutLinks(const fs::path& file, LinkHandling links) {
    // Only a path that names each folder as it is: no ".", "..", or doubled separators.
    if (!file.is_absolute() || file.lexically_normal() != file || !file.has_filename() ||
        file.parent_path() == file.root_path())
        return std::nullopt;
    open_how how{};
    how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const fs::path folderPath = file.parent_path();
    OpenFolder folder(
        static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, folderPath.c_str(), &how, sizeof how)));
    struct stat folderInfo {};
    if (!folder.IsOpen() || ::fstat(folder.Descriptor(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode))
        return std::nullopt;
    const uid_t user = ::geteuid();
    if (folderInfo.st_uid != user && !IsSharedFolder(folderInfo))
        return std::nullopt;
    const std::string name = file.filename().string();
    std::optional<struct stat> existing;
    struct stat info {};
    if (::fstatat(folder.Descriptor(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        existing = info;
    else if (errno != ENOENT)
        return std::nullopt;
    if (existing && links == LinkHandling::WriteThrough &&
        (S_ISLNK(existing->st_mode) || existing->st_uid != user))
        return std::nullopt;
    return FilePlace{.folder = std::move(folder),
                     .name = name,
                     .path = file,
                     .existing = existing,
                     .folderInfo = folderInfo};
}
} // namespace

OpenFolder::~OpenFolder() {
    if (fd >= 0)
        ::close(fd);
}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
    if (this != &other) {
        if (fd >= 0)
            ::close(fd);
        fd = other.fd;
        other.fd = -1;
    }
    return *this;
}

PlaceLookup FindFilePlace(const fs::path& file, LinkHandling links, MissingFolders folders) {
    if (auto place = PlaceWithoutLinks(file, links))
        return PlaceLookup{.place = std::move(place), .foreign = std::nullopt};
    return Walk(links, folders).Follow(file);
}
