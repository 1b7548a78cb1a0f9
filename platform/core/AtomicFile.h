#pragma once
#include <filesystem>
#include <string_view>

// Replaces the file at path with content in one step: the content goes to a temporary file
// beside it, which is flushed to disk and then renamed over the file. The file holds either
// its old or its new content, never a mix. Returns false, leaving the old file as it was,
// when any byte could not be written (a full disk, a file-size limit, a directory in the way).
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view content);

// Writes all of data to fd, retrying after interruptions; false on any failure.
bool WriteAll(int fd, const char* data, std::size_t size);

// Removes temporary files that a killed writer left beside path (path's name, a dot and six
// characters) once they are older than age, so that a writer still at work keeps its own.
void RemoveLeftoverTemporaries(const std::filesystem::path& path,
                               std::filesystem::file_time_type::duration age);
