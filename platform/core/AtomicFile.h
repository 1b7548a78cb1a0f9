#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Writing a file in one step. The new content goes to a temporary file beside the target,
// which is flushed to disk and renamed over the target, all of it relative to one open folder, so the target
// holds either its old or its new content, never a mix. Temporary files carry one fixed name shape that no
// user would pick (".<target name>.partial-" and six letters or digits); only files of that shape are ever
// removed, and only once they are stale.

struct FilePlace;

enum class LinkHandling {
    WriteThrough, // a symbolic link at the path stays, and its final target gets the content;
                  // the path is followed as FindFilePlace does, never into another user's place
    Replace,      // a symbolic link at the path is itself replaced by the new file
};

// Replaces the file at path with content. The new file gets mode when one is given; else an
// existing file keeps its permission bits and a new one is readable and writable by its owner
// only. A file that its owner may not write (read-only) is never replaced, by root neither: the
// rename could, but whoever made it read-only means it. Returns false, leaving the old file as
// it was, then and when any byte could not be written (a full disk, a file-size limit, a
// directory or something else that is not a regular file in the way, a loop of links). With
// LinkHandling::Replace the folders on the way are followed as the system follows them.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view content,
                           LinkHandling links = LinkHandling::WriteThrough,
                           std::optional<unsigned> mode = std::nullopt);

// Whether a replacement first removes the stale temporary files in its folder; a writer that
// saves to one folder again and again needs to do that only once.
enum class StaleTemporaries { Remove, Leave };

// The same for a place found before: the file named place.name in the folder held open, as it
// was found there (place.existing), which is replaced itself, never followed.
bool ReplaceFileAtomically(const FilePlace& place, std::string_view content,
                           std::optional<unsigned> mode = std::nullopt,
                           StaleTemporaries stale = StaleTemporaries::Remove);

// Copies the open file source into a new file replacing target, with the given permission
// bits; target itself is replaced even if it is a symbolic link. False, leaving target as it
// was, on any failure.
bool CopyIntoFileAtomically(int source, unsigned mode, const std::filesystem::path& target);

// Writes all of data to fd, retrying after interruptions; false on any failure.
bool WriteAll(int fd, const char* data, std::size_t size);

// Whether name is the name of one of our temporary files for a target named targetName.
bool IsTemporaryNameFor(std::string_view name, std::string_view targetName);

// Removes our temporary files for target that a killed writer left behind, once they are
// older than age, so that a writer still at work keeps its own.
void RemoveStaleTemporaries(const std::filesystem::path& target,
                            std::chrono::seconds age = std::chrono::minutes(1));
// The same in the open folder, for the target named targetName there.
void RemoveStaleTemporaries(int folder, const std::string& targetName,
                            std::chrono::seconds age = std::chrono::minutes(1));
