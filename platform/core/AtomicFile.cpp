/*
 * Replaces files by way of a temporary file in the target's own folder, because a rename is atomic
 * only within one file system. Both writers clear stale temporaries, fill a Temporary through
 * WriteAll and finish with Commit; an early return leaves it to the destructor to unlink the
 * unfinished file. ReplaceFileAtomically takes its content from memory and first checks what
 * stands at the target, while CopyIntoFileAtomically streams from an open descriptor.
 */
#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kMarker = ".partial-";
constexpr std::size_t kUniquePartLength = 6; // what mkstemp puts in place of XXXXXX
constexpr int kMostLinksFollowed = 40;       // as the kernel allows in one path

std::string TemporaryPrefix(std::string_view targetName) {
    std::string prefix = ".";
    prefix += targetName;
    prefix += kMarker;
    return prefix;
}

void SyncDirectory(const fs::path& directory) {
    // The rename is an entry in the directory, so a power loss could undo it unless the directory
    // is synced as well. An empty path comes from a bare file name and means the current
    // directory.
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// An open temporary file beside target; removed again unless Commit succeeds.
class Temporary {
public:
    explicit Temporary(const fs::path& target)
        : target(target),
          name((target.parent_path() / (TemporaryPrefix(target.filename().string()) + "XXXXXX")).string()) {
        // Replaces the six X characters within name itself, so name is the real path from here on.
        // The file is created with mode 0600 and keeps it until Commit.
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        opened = fd >= 0;
    }
    ~Temporary() {
        if (fd >= 0)
            ::close(fd);
        if (!committed && opened)
            ::unlink(name.c_str());
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    bool IsOpen() const { return opened; }
    int Descriptor() const { return fd; }

    // Sets the mode, flushes, and renames the file over the target.
    bool Commit(unsigned mode) {
        // Mode and data reach the disk before the rename; otherwise a crash could leave the
        // target's name on a file with missing content.
        bool ok = ::fchmod(fd, static_cast<mode_t>(mode & 07777)) == 0 && ::fsync(fd) == 0;
        // The close runs even when ok is already false, and its own error counts too. Setting fd
        // to -1 keeps the destructor from closing the same number again.
        ok = ::close(fd) == 0 && ok;
        fd = -1;
        if (!ok || std::rename(name.c_str(), target.c_str()) != 0)
            return false;
        committed = true;
        SyncDirectory(target.parent_path());
        return true;
    }

private:
    fs::path target;
    std::string name;
    int fd = -1;
    bool opened = false;
    bool committed = false;
};
} // namespace

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::optional<fs::path> FinalLinkTarget(const fs::path& path) {
    fs::path current = path;
    // The loop runs 41 times for a limit of 40: the last pass checks that the 40th link led to
    // something that is no link. A missing file is no link either, so a dangling link yields the
    // path it names.
    for (int hop = 0; hop <= kMostLinksFollowed; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error)))
            return current;
        const fs::path next = fs::read_symlink(current, error);
        if (error)
            return std::nullopt;
        // A relative link counts from the folder that holds it, not from the working directory:
        // /a/b pointing to c gives /a/c.
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return std::nullopt;
}

bool ReplaceFileAtomically(const fs::path& path, std::string_view content, LinkHandling links,
                           std::optional<unsigned> mode) {
    fs::path target = path;
    if (links == LinkHandling::WriteThrough) {
        const auto final = FinalLinkTarget(path);
        if (!final)
            return false;
        target = *final;
    }
    unsigned newMode = mode.value_or(S_IRUSR | S_IWUSR);
    struct stat existing {};
    // lstat does not follow links, so with Replace a link is seen as one and passes with the mode
    // chosen above. That mode also stands when lstat fails, as it does for a new file.
    if (::lstat(target.c_str(), &existing) == 0) {
        if (S_ISREG(existing.st_mode)) {
            if (!(existing.st_mode & S_IWUSR))
                return false;
            newMode = mode.value_or(existing.st_mode & 07777);
        } else if (!S_ISLNK(existing.st_mode)) {
            return false;
        }
    }
    RemoveStaleTemporaries(target);
    Temporary temporary(target);
    return temporary.IsOpen() && WriteAll(temporary.Descriptor(), content.data(), content.size()) &&
           temporary.Commit(newMode);
}

bool CopyIntoFileAtomically(int source, unsigned mode, const fs::path& target) {
    RemoveStaleTemporaries(target);
    Temporary temporary(target);
    if (!temporary.IsOpen())
        return false;
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(source, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (!WriteAll(temporary.Descriptor(), block, static_cast<std::size_t>(got)))
            return false;
    }
    return temporary.Commit(mode);
}

bool IsTemporaryNameFor(std::string_view name, std::string_view targetName) {
    const std::string prefix = TemporaryPrefix(targetName);
    // For the target a.conf the prefix is ".a.conf.partial-", 16 characters, so only names of
    // exactly 22 characters can match.
    if (name.size() != prefix.size() + kUniquePartLength || name.substr(0, prefix.size()) != prefix)
        return false;
    for (char c : name.substr(prefix.size())) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit)
            return false;
    }
    return true;
}

void RemoveStaleTemporaries(const fs::path& target, std::chrono::seconds age) {
    std::error_code error;
    const std::string targetName = target.filename().string();
    const auto now = fs::file_time_type::clock::now();
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // A folder that cannot be opened gives an end iterator, so the loop is skipped.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (!IsTemporaryNameFor(entry.path().filename().string(), targetName))
            continue;
        std::error_code entryError;
        // A link of that name is not ours to follow or remove.
        if (entry.is_symlink(entryError) || !entry.is_regular_file(entryError))
            continue;
        const auto written = entry.last_write_time(entryError);
        if (!entryError && now - written > age)
            fs::remove(entry.path(), entryError);
    }
}
