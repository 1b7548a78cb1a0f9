#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Writing a file in one step. The new content goes to a temporary file beside the target,
// which is flushed to disk and renamed over the target, so the target holds either its old or
// its new content, never a mix. Temporary files carry one fixed name shape that no user would
// pick (".<target name>.partial-" and six letters or digits); only files of that shape are
// ever removed, and only once they are stale.

enum class LinkHandling {
    WriteThrough, // a symbolic link at the path stays, and its final target gets the content
    Replace,      // a symbolic link at the path is itself replaced by the new file
};

// Replaces the file at path with content. The new file gets mode when one is given; else an
// existing file keeps its permission bits and a new one is readable and writable by its owner
// only. A file that its owner may not write (read-only) is never replaced, by root neither: the
// rename could, but whoever made it read-only means it. Returns false, leaving the old file as
// it was, then and when any byte could not be written (a full disk, a file-size limit, a
// directory or something else that is not a regular file in the way, a loop of links).
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view content,
                           LinkHandling links = LinkHandling::WriteThrough,
                           std::optional<unsigned> mode = std::nullopt);

// Copies the open file source into a new file replacing target, with the given permission
// bits; target itself is replaced even if it is a symbolic link. False, leaving target as it
// was, on any failure.
bool CopyIntoFileAtomically(int source, unsigned mode, const std::filesystem::path& target);

// Writes all of data to fd, retrying after interruptions; false on any failure.
bool WriteAll(int fd, const char* data, std::size_t size);

// The file a chain of symbolic links at path ends in (path itself when it is no link); no
// value when the chain loops or is too long.
std::optional<std::filesystem::path> FinalLinkTarget(const std::filesystem::path& path);

// Whether name is the name of one of our temporary files for a target named targetName.
bool IsTemporaryNameFor(std::string_view name, std::string_view targetName);

// Removes our temporary files for target that a killed writer left behind, once they are
// older than age, so that a writer still at work keeps its own.
void RemoveStaleTemporaries(const std::filesystem::path& target,
                            std::chrono::seconds age = std::chrono::minutes(1));
