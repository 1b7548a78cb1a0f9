#pragma once
#include "AtomicFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

// Whose a file is. The programs write only what belongs to the user they run as: root started
// on another user's files (sudo -E, su without -) must neither write through that user's links
// nor leave files of its own in that user's folders.

// A place on the way to a file that belongs to another user, and that user.
struct ForeignPlace {
    std::filesystem::path path;
    uid_t owner = 0;
};

// The first place on the way to file that belongs to someone other than the user the program
// runs as (its effective user): a symbolic link on the way (in a folder of the path, or at file
// itself when it is written through), owned by neither that user nor root; the file, when it
// exists and is written through, or the file a link at its place ends in; or the folder the file
// is in, or where that folder does not exist yet, the nearest folder above it that does, where
// it would be made. A folder that anyone may write and that keeps each file to its owner (the
// sticky bit, as /tmp) belongs to no one. With LinkHandling::Replace, whatever is at file itself
// is replaced and never written, so only its folder counts. No value when all of it is the
// user's own, or when the path cannot be followed (a loop of links): a write fails there anyway.
std::optional<ForeignPlace> AnotherUsersPlace(const std::filesystem::path& file, LinkHandling links);

// Whether the open file belongs to the user the program runs as.
bool BelongsToThisUser(int fd);

// The login name of the user with id owner, or the number where the system knows no name.
std::string UserName(uid_t owner);

// Whether files may be made in the open folder for the user the program runs as: it belongs to
// that user, or to no one (anyone may write it and it keeps each file to its owner, as /tmp).
bool MayMakeFilesIn(int folder);
