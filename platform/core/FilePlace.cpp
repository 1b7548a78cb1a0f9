#include "FilePlace.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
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
    return Walk(links, folders).Follow(file);
}
