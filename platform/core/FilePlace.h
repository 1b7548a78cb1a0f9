#pragma once
#include "FileOwner.h"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

// Where a file is, found once and then held open: the folder the file is in (or is to be made
// in) and its name there. The path is followed one name at a time from open folders, each
// opened without following a link, and each link read from the link itself; so what a write
// then does relative to the folder reaches what was checked, whatever another user renames,
// swaps or links in the meantime. A name that changes under the walk (a folder that became a
// link, a link that became something else) is taken as it is found at that moment, never by a
// second look.

// An open folder, closed when it goes.
class OpenFolder {
public:
    OpenFolder() = default;
    explicit OpenFolder(int fd) : fd(fd) {}
    ~OpenFolder();
    OpenFolder(OpenFolder&& other) noexcept : fd(other.fd) { other.fd = -1; }
    OpenFolder& operator=(OpenFolder&& other) noexcept;
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    int Descriptor() const { return fd; }
    bool IsOpen() const { return fd >= 0; }

private:
    int fd = -1;
};

struct FilePlace {
    OpenFolder folder;
    std::string name;
    std::filesystem::path path;          // the file as followed, every link resolved
    std::optional<struct stat> existing; // what is at the name now, not followed
    struct stat folderInfo {};           // the folder as it was checked
};

enum class MissingFolders { Leave, Make };

struct PlaceLookup {
    // None when the place cannot be used: another user's place on the way, a loop of links,
    // something other than a folder where a folder must be, a folder missing (and left so).
    std::optional<FilePlace> place;
    std::optional<ForeignPlace> foreign;
};

// Follows file as AnotherUsersPlace describes, checking every place on the way for its owner;
// with MissingFolders::Make, folders that do not exist yet are made (never in another user's
// folder) and followed as any other.
PlaceLookup FindFilePlace(const std::filesystem::path& file, LinkHandling links, MissingFolders folders);
