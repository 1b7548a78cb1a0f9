#pragma once
#include "AtomicFile.h"
#include "ConfFile.h"
#include "ProfileStore.h"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <utility>
#include <vector>

// The real profile store: one text file per program and user (on Linux
// ~/.config/<maker>/<application>.conf). It has its own codec instead of QSettings because
// names and texts are byte buffers that must come back byte for byte, also where they are not
// valid UTF-8: QSettings reads and writes text as QString, which turns such bytes into
// replacement characters, and it writes a QByteArray as "@ByteArray(...)" instead of the plain
// value a user can read and edit. QSettings does keep the old file when a write fails, so
// the own writer is not there for that: it is there for the same bytes back.
//
// The file is read once when the store is made, and only when it is a regular file of a sane
// size; writes collect in memory, and Commit writes the whole file at once, atomically,
// through a symbolic link into its target, keeping the file's permission bits. A commit that
// cannot reach the disk whole fails and leaves the previous file in place. A file that exists
// but cannot be read is never overwritten: every commit then fails. Nor is a file that its
// owner may not write (read-only): the user means it. Nor is anything of another user's (see
// AnotherUsersPlace): not the file, not a link to it, and no file is made in that user's folder.
// Where two lines name one value the first counts, and the file as it was read is kept beside
// (KeepDamagedCopy) before the first commit, which would drop the other line; so it is before a
// commit drops a line that holds nothing readable.
//
// A value is a C string, as the profile functions keep it: it ends at its first NUL byte, when it
// is read and when it is written, so that what the program reads is what it writes back.
class ConfFileProfileStore final : public ProfileStore {
public:
    // More than a full store (about 140 KB) can ever need.
    static constexpr std::size_t largestReadableFile = std::size_t{16} * 1024 * 1024;

    explicit ConfFileProfileStore(std::filesystem::path filePath);

    int GetProfileInt(const std::string& section, const std::string& key, int defaultValue) override;
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) override;
    int WriteProfileInt(const std::string& section, const std::string& key, int value) override;
    int WriteProfileString(const std::string& section, const std::string& key,
                           const std::string& value) override;
    // Empty when the file is absent or holds nothing but blank lines, comments and headers.
    bool IsEmpty() override;
    bool HoldsNameStartingWith(const std::string& prefix) override;
    // The file as it was read, beside it with ".damaged" added, readable and writable by its
    // owner only; an older copy is replaced, unless it is read-only. Made once per store object.
    bool KeepDamagedCopy() override;
    void ReplaceWithoutCopy() override;
    std::string DamagedCopyName() const override;
    int Commit() override;

    const std::filesystem::path& FileName() const { return filePath; }
    bool Unreadable() const { return unreadable; }

private:
    void Read();
    const std::string* Find(const std::string& section, const std::string& key) const;
    ConfFile::Keys::value_type& WrittenEntry(const std::string& section, const std::string& key);
    ConfFile::Keys::value_type& FoundEntry(const std::string& section, const std::string& key);
    StaleTemporaries SweptOnce(const FilePlace& place);
    std::filesystem::path filePath;
    std::string textAsRead;
    ConfFile::Values values;
    // The entries written so far, by section and key exactly as the program spells them: a save
    // writes every value again, and finds each one here without comparing names on the way.
    struct WrittenSection {
        decltype(ConfFile::Values::sections)::value_type* section = nullptr;
        std::unordered_map<std::string, ConfFile::Keys::value_type*> keys;
    };
    std::unordered_map<std::string, WrittenSection> written;
    std::unordered_map<std::string, WrittenSection>::value_type* lastWritten = nullptr;
    // The entries that the writes reached, in turn: those since the last commit, and those before it.
    struct Turn {
        decltype(ConfFile::Values::sections)::value_type* section;
        ConfFile::Keys::value_type* entry;
    };
    static constexpr std::size_t kMostTurnsKept = 4096; // a save writes 1,105 values
    std::vector<Turn> turns;
    std::vector<Turn> turnsBefore;
    // The lines of the last commit, for the values that have not changed since (no entry is
    // ever removed from values).
    ConfFile::KeptLines keptLines;
    // The folder (device and inode) that stale temporary files were last removed from.
    std::optional<std::pair<dev_t, ino_t>> sweptFolder;
    bool unreadable = false;
    // The file holds lines that a commit would not write back.
    bool dropsLines = false;
    bool damagedCopyKept = false;
    // The damaged file could not be copied: it is the only copy and must stay as it is.
    bool damagedCopyFailed = false;
};
