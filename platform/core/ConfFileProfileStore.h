#pragma once
#include "ConfFile.h"
#include "ProfileStore.h"

#include <filesystem>

// The real profile store: one text file per program and user (on Linux
// ~/.config/<maker>/<application>.conf). It is read once when the store is made; writes
// collect in memory, and Commit writes the whole file at once, atomically. A file that
// cannot be read, or a damaged one, reads as far as it makes sense; a commit that cannot
// reach the disk whole fails and leaves the previous file in place. A file that exists but
// cannot be read at all is never overwritten: every commit then fails.
class ConfFileProfileStore final : public ProfileStore {
public:
    explicit ConfFileProfileStore(std::filesystem::path filePath);

    int GetProfileInt(const std::string& section, const std::string& key, int defaultValue) override;
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) override;
    int WriteProfileInt(const std::string& section, const std::string& key, int value) override;
    int WriteProfileString(const std::string& section, const std::string& key,
                           const std::string& value) override;
    int Commit() override;

    const std::filesystem::path& FileName() const { return filePath; }

private:
    const std::string* Find(const std::string& section, const std::string& key) const;
    std::filesystem::path filePath;
    ConfFile::Values values;
    bool unreadable = false;
};
