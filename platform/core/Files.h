#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The file and account calls of the installer, with Win32 meanings: paths use drive letters,
// "\" and "/" both separate, results are 0 on failure.
inline constexpr std::uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
inline constexpr std::uint32_t FILE_ATTRIBUTE_READONLY = 0x01u;
inline constexpr std::uint32_t FILE_ATTRIBUTE_HIDDEN = 0x02u;
inline constexpr std::uint32_t FILE_ATTRIBUTE_SYSTEM = 0x04u;
inline constexpr std::uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10u;
inline constexpr std::uint32_t FILE_ATTRIBUTE_NORMAL = 0x80u;

// A place on the way to a file or folder that belongs to a user other than the one the program
// runs as, who therefore changes nothing there.
struct PlaceOfAnotherUser {
    enum class Kind { Folder, Link, File };
    Kind kind = Kind::Folder;
    std::string hostPath; // as the host names it
    std::string owner;    // the login name of its owner
    std::string user;     // the login name of the user the program runs as
};

class Files {
public:
    virtual ~Files() = default;
    // INVALID_FILE_ATTRIBUTES when nothing exists under the path.
    virtual std::uint32_t GetFileAttributesA(const std::string& path) = 0;
    virtual int SetFileAttributesA(const std::string& path, std::uint32_t attributes) = 0;
    // Fails when the path exists or its parent does not.
    virtual int CreateDirectoryA(const std::string& path) = 0;
    // Replaces an existing destination unless failIfExists; a failed copy leaves it as it was.
    virtual int CopyFileA(const std::string& existingFile, const std::string& newFile, int failIfExists) = 0;
    // Characters copied without the NUL; the size needed (NUL included) when the buffer is too
    // small; 0 on failure.
    virtual std::uint32_t GetCurrentDirectoryA(std::uint32_t bufferLength, char* buffer) = 0;
    virtual std::uint32_t GetSystemDirectoryA(char* buffer, std::uint32_t size) = 0;
    // size: the buffer's size in, the characters needed (NUL included) out; 0 on failure,
    // also when the buffer is too small.
    virtual int GetUserNameA(char* buffer, std::uint32_t* size) = 0;

    // Beyond the Win32 calls, for a desktop that starts programs at log-on from a folder of
    // desktop entries: that folder as a drive path, created when missing; empty when there is
    // none that can be used.
    virtual std::string GetAutostartFolder() = 0;
    // Writes a small text file whole, replacing an older one unless that is read-only; 0 on
    // failure, the old one intact.
    virtual int WriteTextFile(const std::string& path, const std::string& content) = 0;
    // The drive path that path names ("C:\a\b"), resolved against the current directories; empty
    // when it names none.
    virtual std::string FullPathName(const std::string& path) = 0;
    // The path as the host system names it, for a command line; empty when it has no name there.
    virtual std::string HostPathName(const std::string& path) = 0;
    // A host folder that no drive path names (a name in it holds "\", which separates names in a
    // drive path, so its drive path would be read as another folder) is never used:
    // GetCurrentDirectoryA and GetAutostartFolder then fail, and this names the folder as the host
    // does. Empty after either call succeeded or failed for another reason.
    virtual std::string UnnamableFolder() = 0;

    // The first place on the way to path, a file or folder to be made or replaced, that belongs to
    // another user: a link on the way, or the folder it would go into (or where that is missing,
    // the nearest folder above it that exists). None when all of it is the user's own. Nothing is
    // made or written in such a place: the calls above fail there.
    virtual std::optional<PlaceOfAnotherUser> AnotherUsersPlaceOn(const std::string& path) = 0;
    // The place of another user that made the last GetAutostartFolder fail; none after it
    // succeeded or failed for another reason.
    virtual std::optional<PlaceOfAnotherUser> AutostartFolderOfAnotherUser() = 0;
};
