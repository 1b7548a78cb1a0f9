#pragma once
#include "AtomicFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

// Whose a file is. The programs write only what belongs to the user they run as: root started
// on another user's files (sudo -E, su without -) must neither write through that user's links
// nor leave files of its own in that user's folders.

enum class ForeignKind { File, Folder, Link };

// A place on the way to a file that belongs to another user, and that user; with the owner of
// the folder that holds it, which tells who may move it or take it away.
struct ForeignPlace {
    std::filesystem::path path;
    uid_t owner = 0;
    ForeignKind kind = ForeignKind::Folder;
    uid_t holderOwner = 0;
    bool holderShared = false; // anyone may write it, and each file there stays its owner's
};

// The first place on the way to file that belongs to someone other than the user the program
// runs as (its effective user): a symbolic link on the way (in a folder of the path, or at file
// itself when it is written through), owned by neither that user nor root; the folder the file
// is in, or where that folder does not exist yet, the nearest folder above it that does, where
// it would be made; or else the file, when it exists and is written through, or the file a link
// at its place ends in. A folder that anyone may write and that keeps each file to its owner (the
// sticky bit, as /tmp) belongs to no one. With LinkHandling::Replace, whatever is at file itself
// is replaced and never written, so only its folder counts. No value when all of it is the
// user's own, or when the path cannot be followed (a loop of links): a write fails there anyway.
std::optional<ForeignPlace> AnotherUsersPlace(const std::filesystem::path& file, LinkHandling links);

// Whether a folder is a shared one such as /tmp: anyone may write it, and each file in it stays
// its owner's (the sticky bit). It belongs to no one.
bool IsSharedFolder(const struct stat& info);

// Whether a link may be followed by user: the user made it, or root, who could write the file anyway.
bool MayFollow(const struct stat& link, uid_t user);

// Whether the open file belongs to the user the program runs as.
bool BelongsToThisUser(int fd);

// The login name of the user with id owner, or the number where the system knows no name.
std::string UserName(uid_t owner);

// Whether files may be made in the open folder for the user the program runs as: it belongs to
// that user, or to no one (anyone may write it and it keeps each file to its owner, as /tmp).
bool MayMakeFilesIn(int folder);
