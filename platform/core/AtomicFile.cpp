/*
 * Replaces a file's content by writing a hidden temporary in the same folder, flushing it and
 * renaming it over the target. The entry points first settle on a FilePlace (open folder, name,
 * what stands there now), clear out stale temporaries unless told not to, then run a Temporary
 * through open, write and Commit. Every failure before the rename ends in the destructor of
 * Temporary, which unlinks what was made, so the target is untouched. The folder descriptor
 * belongs to the FilePlace, which must outlive the Temporary.
 */
#include "AtomicFile.h"

#include "FilePlace.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// These three constants define the name shape for both making and recognising temporaries. After a
// change here, leftovers of the former shape would no longer be matched and would stay on disk.
constexpr std::string_view kMarker = ".partial-";
constexpr std::size_t kUniquePartLength = 6;
constexpr std::string_view kUniqueLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Names already taken by other writers' temporaries are passed over; this many tries is plenty.
constexpr int kMostNamesTried = 100;

std::string TemporaryPrefix(std::string_view targetName) {
    std::string prefix = ".";
    prefix += targetName;
    prefix += kMarker;
    return prefix;
}

// Gives six random letters or digits, or an empty string when the system does not deliver all six
// bytes. Uniqueness does not rest on the randomness: O_EXCL at the open settles that.
std::string UniquePart() {
    unsigned char bytes[kUniquePartLength] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
        return {};
    std::string part;
    for (unsigned char byte : bytes)
        part += kUniqueLetters[byte % kUniqueLetters.size()];
    return part;
}

// An open temporary file in folder, for the target named targetName there; removed again unless
// Commit succeeds. Everything is relative to the folder, so it all happens in the folder given.
class Temporary {
public:
    Temporary(int folder, const std::string& targetName) : folder(folder), target(targetName) {
        for (int attempt = 0; attempt < kMostNamesTried && fd < 0; ++attempt) {
            const std::string unique = UniquePart();
            if (unique.empty())
                return;
            // For the target "store.conf" this gives ".store.conf.partial-" (20 characters) and
            // six more.
            name = TemporaryPrefix(targetName) + unique;
            // O_EXCL makes the open fail on a taken name, even a link. Mode 0600 keeps the content
            // private until Commit sets the final bits.
            fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0 && errno != EEXIST)
                return;
        }
        // Stays true after Commit closes fd, so a failed rename still gets its file unlinked. It
        // is false when every try hit a taken name, so another writer's file is not removed.
        opened = fd >= 0;
    }
    ~Temporary() {
        if (fd >= 0)
            ::close(fd);
        if (!committed && opened)
            ::unlinkat(folder, name.c_str(), 0);
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    bool IsOpen() const { return opened; }
    int Descriptor() const { return fd; }

    // Sets the mode, flushes, and renames the file over the target in the same folder.
    bool Commit(unsigned mode) {
        // Mode and content must reach the disk before the rename; otherwise a crash could leave
        // the new name on incomplete content.
        bool ok = ::fchmod(fd, static_cast<mode_t>(mode & 07777)) == 0 && ::fsync(fd) == 0;
        // close stands first so that it runs even when ok is already false. Setting fd to -1 then
        // keeps the destructor from closing the number again.
        ok = ::close(fd) == 0 && ok;
        fd = -1;
        if (!ok || ::renameat(folder, name.c_str(), folder, target.c_str()) != 0)
            return false;
        committed = true;
        // A folder the user may not read cannot be synced; the rename holds all the same.
        ::fsync(folder);
        return true;
    }

private:
    int folder;
    std::string target;
    std::string name;
    int fd = -1;
    bool opened = false;
    bool committed = false;
};

bool CopyInto(Temporary& temporary, int source) {
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(source, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is the end of the source and means success; a negative result is a read error.
        if (got <= 0)
            return got == 0;
        if (!WriteAll(temporary.Descriptor(), block, static_cast<std::size_t>(got)))
            return false;
    }
}

// The folder that holds path, as the system follows it, and the name path has there: for a
// file whose own name is replaced, whatever it is.
FilePlace PlaceOfName(const fs::path& path) {
    FilePlace place;
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    place.folder = OpenFolder(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    place.name = path.filename().string();
    place.path = path;
    struct stat info {};
    // The link itself is examined, not its target. When nothing can be examined, existing stays
    // empty and the name counts as new.
    if (place.folder.IsOpen() &&
        ::fstatat(place.folder.Descriptor(), place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        place.existing = info;
    return place;
}
} // namespace

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        // A short write is normal: if 4 of 10 bytes go out, the loop continues with the other 6. A
        // result of zero counts as failure, as it would otherwise loop forever.
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool ReplaceFileAtomically(const FilePlace& place, std::string_view content, std::optional<unsigned> mode,
                           StaleTemporaries stale) {
    if (!place.folder.IsOpen() || place.name.empty() || place.name == "." || place.name == "..")
        return false;
    unsigned newMode = mode.value_or(S_IRUSR | S_IWUSR);
    if (place.existing) {
        if (S_ISREG(place.existing->st_mode)) {
            // Checked even when the caller passes a mode, because rename needs write permission on
            // the folder, not on the file.
            if (!(place.existing->st_mode & S_IWUSR))
                return false;
            newMode = mode.value_or(place.existing->st_mode & 07777);
        } else if (!S_ISLNK(place.existing->st_mode)) {
            // A symbolic link gets past this test and is replaced, but its own permission bits are
            // not taken over.
            return false;
        }
    }
    if (stale == StaleTemporaries::Remove)
        RemoveStaleTemporaries(place.folder.Descriptor(), place.name);
    Temporary temporary(place.folder.Descriptor(), place.name);
    return temporary.IsOpen() && WriteAll(temporary.Descriptor(), content.data(), content.size()) &&
           temporary.Commit(newMode);
}

bool ReplaceFileAtomically(const fs::path& path, std::string_view content, LinkHandling links,
                           std::optional<unsigned> mode) {
    if (links == LinkHandling::Replace)
        return ReplaceFileAtomically(PlaceOfName(path), content, mode);
    const PlaceLookup lookup = FindFilePlace(path, links, MissingFolders::Leave);
    return lookup.place && ReplaceFileAtomically(*lookup.place, content, mode);
}

// Unlike ReplaceFileAtomically, this does not consult place.existing, so a read-only target is
// replaced too. A directory in the way makes the rename fail.
bool CopyIntoFileAtomically(int source, unsigned mode, const fs::path& target) {
    const FilePlace place = PlaceOfName(target);
    if (!place.folder.IsOpen())
        return false;
    RemoveStaleTemporaries(place.folder.Descriptor(), place.name);
    Temporary temporary(place.folder.Descriptor(), place.name);
    return temporary.IsOpen() && CopyInto(temporary, source) && temporary.Commit(mode);
}

bool IsTemporaryNameFor(std::string_view name, std::string_view targetName) {
    const std::string prefix = TemporaryPrefix(targetName);
    // The exact length is compared first: for target "a" only 17-character names pass, 11 of
    // prefix and 6 unique.
    if (name.size() != prefix.size() + kUniquePartLength || name.substr(0, prefix.size()) != prefix)
        return false;
    return name.substr(prefix.size()).find_first_not_of(kUniqueLetters) == std::string_view::npos;
}

void RemoveStaleTemporaries(int folder, const std::string& targetName, std::chrono::seconds age) {
    // Opens the folder anew because closedir closes the descriptor it was given, and the caller's
    // must stay open.
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    const auto now = std::chrono::system_clock::now();
    while (const dirent* entry = ::readdir(entries)) {
        if (!IsTemporaryNameFor(entry->d_name, targetName))
            continue;
        struct stat info {};
        // A link of that name, or anything but a plain file, is not ours to remove.
        if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        const auto written = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec) +
                             std::chrono::nanoseconds(info.st_mtim.tv_nsec);
        // A file exactly age old stays, as does one dated in the future, whose difference is
        // negative.
        if (now - written > age)
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(entries);
}

void RemoveStaleTemporaries(const fs::path& target, std::chrono::seconds age) {
    const FilePlace place = PlaceOfName(target);
    if (place.folder.IsOpen())
        RemoveStaleTemporaries(place.folder.Descriptor(), place.name, age);
}
