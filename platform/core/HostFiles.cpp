#include "HostFiles.h"

#include "AtomicFile.h"
#include "FileOwner.h"
#include "ResultBuffers.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace fs = std::filesystem;

namespace {
// An empty HOME counts as unset; the effective user's password entry comes next, and the root is
// the last resort.
fs::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(geteuid()))
        return entry->pw_dir;
    return "/";
}

// Setup is run by one user at a time: a temporary file of an earlier copy to the same target
// is left over from a killed copy, whatever its age, and goes before the next copy.
void RemoveKilledCopies(const fs::path& target) {
    RemoveStaleTemporaries(target, std::chrono::seconds(0));
}

// The source of a copy, opened for reading when it is a regular file; -1 for anything else. A
// link is followed, as the start folder may hold one to the program. The open must not wait:
// opening a FIFO for reading waits for a writer, a device's may wait for its line, so it is made
// without blocking and the flag is cleared once fstat showed a regular file.
int OpenRegularFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The folder that a file is made in, held open once its owner was checked: what is made goes
// into the very folder that was checked, even when a name on its path changes meanwhile.
class CheckedFolder {
public:
    explicit CheckedFolder(const fs::path& folder)
        : folder(folder.empty() ? fs::path(".") : folder),
          fd(::open(this->folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~CheckedFolder() {
        if (fd >= 0)
            ::close(fd);
    }
    CheckedFolder(const CheckedFolder&) = delete;
    CheckedFolder& operator=(const CheckedFolder&) = delete;

    bool IsTheUsers() const { return fd >= 0 && MayMakeFilesIn(fd); }
    int Descriptor() const { return fd; }
    // A path to name in this folder, through the descriptor, for calls that take paths; by the
    // folder's name where the system shows no descriptors in /proc.
    fs::path PathOf(const fs::path& name) const {
        const fs::path descriptors = "/proc/self/fd";
        if (::access(descriptors.c_str(), X_OK) != 0)
            return folder / name;
        return descriptors / std::to_string(fd) / name;
    }

private:
    fs::path folder;
    int fd;
};

PlaceOfAnotherUser::Kind KindOf(const fs::path& place) {
    struct stat info {};
    if (::lstat(place.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return PlaceOfAnotherUser::Kind::Folder;
    return S_ISLNK(info.st_mode) ? PlaceOfAnotherUser::Kind::Link : PlaceOfAnotherUser::Kind::File;
}

// The place of another user's on the way to a file or folder at host that is made or replaced
// (a link at host itself is replaced, never followed).
std::optional<PlaceOfAnotherUser> PlaceOfAnotherUserOn(const fs::path& host) {
    const auto foreign = AnotherUsersPlace(host, LinkHandling::Replace);
    if (!foreign)
        return std::nullopt;
    return PlaceOfAnotherUser{KindOf(foreign->path), foreign->path.string(), UserName(foreign->owner),
                              UserName(::geteuid())};
}

// Dropping "." matters for the home folder itself: relative to itself it is ".", which must become
// C: with no names.
std::vector<std::string> NamesOf(const fs::path& relative) {
    std::vector<std::string> names;
    for (const fs::path& part : relative) {
        const std::string name = part.string();
        if (!name.empty() && name != "/" && name != ".")
            names.push_back(name);
    }
    return names;
}

} // namespace

HostFiles::HostFiles() : HostFiles(HomeDirectory()) {}

// home is made canonical because DrivePathOf compares it, name by name, with canonical paths; a
// home reached through a link would otherwise not match and end up on Z:.
HostFiles::HostFiles(const fs::path& homeDirectory) : home(fs::weakly_canonical(homeDirectory)) {
    resolver.shellForms =
        DriveResolver::ShellForms{'C', 'Z', [this](const std::string& user) {
                                      const passwd* entry = getpwnam(user.c_str());
                                      return entry ? DrivePathOf(entry->pw_dir) : std::nullopt;
                                  }};
    FollowCurrentDirectory();
}

std::optional<DrivePath> HostFiles::DrivePathOf(const fs::path& hostPath) const {
    std::error_code error;
    // Links in the part that exists are resolved, so a folder linked from the home directory to a
    // place outside it belongs to Z:. The rest of the path need not exist.
    fs::path absolute = fs::weakly_canonical(hostPath, error);
    if (error)
        absolute = hostPath.lexically_normal();
    // With home /home/u, the path /home/u/docs/a becomes docs/a on C:, while /srv/a becomes
    // ../../srv/a and so goes to Z: with the names srv and a.
    const fs::path relative = absolute.lexically_relative(home);
    DrivePath drivePath;
    if (!relative.empty() && *relative.begin() != "..") {
        drivePath.drive = 'C';
        drivePath.names = NamesOf(relative);
    } else {
        drivePath.drive = 'Z';
        drivePath.names = NamesOf(absolute.relative_path());
    }
    // The drive path travels as text ("C:\a\b") and is read again: it must read back as itself.
    // A name holding "\" would be read as two names, of another folder.
    if (DriveResolver().Resolve(drivePath.ToString()) != drivePath)
        return std::nullopt;
    return drivePath;
}

void HostFiles::FollowCurrentDirectory() {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    const auto drivePath = error ? std::nullopt : DrivePathOf(current);
    // Only the current drive gets an entry; clearing first keeps a directory of the other drive
    // from outliving a move.
    resolver.currentDirectories.clear();
    resolver.currentKnown = drivePath.has_value();
    if (!drivePath)
        return;
    resolver.currentDrive = drivePath->drive;
    resolver.currentDirectories[drivePath->drive] = drivePath->names;
}

std::optional<DrivePath> HostFiles::Resolve(const std::string& path) {
    FollowCurrentDirectory();
    return resolver.Resolve(path);
}

// Only joins names and does not ask whether the file exists, so it also serves for targets yet to
// be made.
std::optional<fs::path> HostFiles::HostPathOf(const std::string& path) {
    const auto resolved = Resolve(path);
    if (!resolved || (resolved->drive != 'C' && resolved->drive != 'Z'))
        return std::nullopt;
    fs::path host = resolved->drive == 'C' ? home : fs::path("/");
    for (const std::string& name : resolved->names)
        host /= name;
    return host;
}

// stat follows links, so the directory and read-only flags describe a link's target and a dangling
// link counts as missing, while hidden is judged by the name in the path itself.
std::uint32_t HostFiles::GetFileAttributesA(const std::string& path) {
    const auto host = HostPathOf(path);
    struct stat info {};
    if (!host || ::stat(host->c_str(), &info) != 0)
        return INVALID_FILE_ATTRIBUTES;
    std::uint32_t attributes = 0;
    if (S_ISDIR(info.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(info.st_mode & S_IWUSR))
        attributes |= FILE_ATTRIBUTE_READONLY;
    const std::string name = host->filename().string();
    if (name.size() > 1 && name[0] == '.' && name != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    // NORMAL is reported only when no other flag is set.
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

int HostFiles::SetFileAttributesA(const std::string& path, std::uint32_t attributes) {
    const auto host = HostPathOf(path);
    if (!host || AnotherUsersPlace(*host, LinkHandling::WriteThrough))
        return 0;
    // The file itself, never a link's target, and only the user's own: the mode is changed on the
    // file that was looked at.
    const int fd = ::open(host->c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct stat info {};
    int changed = 0;
    if (::fstat(fd, &info) == 0 && !S_ISLNK(info.st_mode) && info.st_uid == ::geteuid()) {
        mode_t mode = info.st_mode & 07777;
        if (attributes & FILE_ATTRIBUTE_READONLY)
            mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
        else
            mode |= S_IWUSR;
        const std::string byDescriptor = "/proc/self/fd/" + std::to_string(fd);
        changed = ::chmod(byDescriptor.c_str(), mode) == 0 ? 1 : 0;
    }
    ::close(fd);
    return changed;
}

int HostFiles::CreateDirectoryA(const std::string& path) {
    const auto resolved = Resolve(path);
    // A drive's root is the home folder or "/": never made by Setup.
    if (!resolved || resolved->names.empty())
        return 0;
    const auto host = HostPathOf(path);
    if (!host || PlaceOfAnotherUserOn(*host))
        return 0;
    const CheckedFolder parent(host->parent_path());
    return parent.IsTheUsers() && ::mkdirat(parent.Descriptor(), host->filename().c_str(), 0755) == 0 ? 1 : 0;
}

int HostFiles::CopyFileA(const std::string& existingFile, const std::string& newFile, int failIfExists) {
    const auto source = HostPathOf(existingFile);
    const auto host = HostPathOf(newFile);
    if (!source || !host || PlaceOfAnotherUserOn(*host))
        return 0;
    const CheckedFolder folder(host->parent_path());
    if (!folder.IsTheUsers())
        return 0;
    const fs::path target = folder.PathOf(host->filename());
    struct stat existing {};
    if (::fstatat(folder.Descriptor(), host->filename().c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (failIfExists || S_ISDIR(existing.st_mode))
            return 0;
        // As on the original platform, a read-only destination is not replaced; a link in the
        // destination's place is replaced itself, its target left alone.
        if (S_ISREG(existing.st_mode) && !(existing.st_mode & S_IWUSR))
            return 0;
    }
    RemoveKilledCopies(target);
    const int fd = OpenRegularFile(*source);
    if (fd < 0)
        return 0;
    struct stat info {};
    const bool ok = ::fstat(fd, &info) == 0 && CopyIntoFileAtomically(fd, info.st_mode, target);
    ::close(fd);
    return ok ? 1 : 0;
}

// A result of 0 has two meanings: with unnamable empty the current directory could not be read,
// otherwise it has no drive path.
std::uint32_t HostFiles::GetCurrentDirectoryA(std::uint32_t bufferLength, char* buffer) {
    unnamable.clear();
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (error)
        return 0;
    const auto drivePath = DrivePathOf(current);
    if (!drivePath) {
        unnamable = current.string();
        return 0;
    }
    return CopyResult(drivePath->ToString(), buffer, bufferLength);
}

// The answer is fixed text of 19 characters, so a size of 19 or less returns 20 and copies
// nothing.
std::uint32_t HostFiles::GetSystemDirectoryA(char* buffer, std::uint32_t size) {
    return CopyResult("C:\\Windows\\System32", buffer, size);
}

int HostFiles::GetUserNameA(char* buffer, std::uint32_t* size) {
    std::string name;
    if (const passwd* entry = getpwuid(geteuid()))
        name = entry->pw_name;
    else if (const char* user = std::getenv("USER"))
        name = user;
    return name.empty() ? 0 : CopyUserName(name, buffer, size);
}

std::string HostFiles::GetAutostartFolder() {
    unnamable.clear();
    othersAutostartFolder.reset();
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const fs::path config = configHome && *configHome == '/' ? fs::path(configHome) : home / ".config";
    const fs::path folder = config / "autostart";
    // Checked before anything is made, and again once it exists (a link on the way may lead
    // elsewhere then).
    if (!DrivePathOf(folder)) {
        unnamable = folder.string();
        return {};
    }
    // Neither the folder nor one above it is made in another user's folder (a home of theirs
    // under sudo -E), and no file goes into one.
    othersAutostartFolder = PlaceOfAnotherUserOn(folder / "Dazuvuz.exe");
    if (othersAutostartFolder)
        return {};
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error))
        return {};
    const auto drivePath = DrivePathOf(folder);
    if (!drivePath) {
        unnamable = folder.string();
        return {};
    }
    return drivePath->ToString();
}

int HostFiles::WriteTextFile(const std::string& path, const std::string& content) {
    const auto host = HostPathOf(path);
    if (!host || PlaceOfAnotherUserOn(*host))
        return 0;
    const CheckedFolder folder(host->parent_path());
    if (!folder.IsTheUsers())
        return 0;
    const fs::path target = folder.PathOf(host->filename());
    RemoveKilledCopies(target);
    return ReplaceFileAtomically(target, content, LinkHandling::Replace) ? 1 : 0;
}

// Unlike HostPathName, this does not turn away drives other than C: and Z:.
std::string HostFiles::FullPathName(const std::string& path) {
    const auto resolved = Resolve(path);
    return resolved ? resolved->ToString() : std::string();
}

std::string HostFiles::HostPathName(const std::string& path) {
    const auto host = HostPathOf(path);
    return host ? host->string() : std::string();
}

std::string HostFiles::UnnamableFolder() {
    return unnamable;
}

std::optional<PlaceOfAnotherUser> HostFiles::AnotherUsersPlaceOn(const std::string& path) {
    const auto host = HostPathOf(path);
    return host ? PlaceOfAnotherUserOn(*host) : std::nullopt;
}

std::optional<PlaceOfAnotherUser> HostFiles::AutostartFolderOfAnotherUser() {
    return othersAutostartFolder;
}
