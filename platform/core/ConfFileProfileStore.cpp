#include "ConfFileProfileStore.h"

#include "AtomicFile.h"
#include "FilePlace.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The entry of name in map, made where it is missing, and named as the program spells it also
// where the file spelled it otherwise.
template <typename Map> typename Map::value_type& EntryAsSpelled(Map& map, const std::string& name) {
    auto found = map.find(name);
    if (found == map.end())
        return *map.emplace(name, typename Map::mapped_type()).first;
    if (found->first != name) {
        auto node = map.extract(found);
        node.key() = name;
        found = map.insert(std::move(node)).position;
    }
    return *found;
}

enum class ReadResult { Read, Absent, Unreadable };

// Reads a regular file of at most limit bytes. Opening does not block, so a pipe or a device
// in the file's place cannot hang the program; it is refused after the open.
ReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t limit, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Absent : ReadResult::Unreadable;
    struct stat info {};
    bool ok =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= limit;
    char block[65536];
    while (ok) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        text.append(block, static_cast<std::size_t>(got));
        ok = text.size() <= limit;
    }
    ::close(fd);
    return ok ? ReadResult::Read : ReadResult::Unreadable;
}

// A decimal number with an optional sign ("+3" is 3; blanks around it were trimmed when the
// file was read). A number beyond the 32-bit range reads as the nearest value in range, so a
// huge count is still "too large".
bool ParseStoredInt(std::string_view text, int& value) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-')
        text.remove_prefix(1);
    long long number = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (stop != text.data() + text.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range))
        return false;
    if (error == std::errc::result_out_of_range)
        number =
            text[0] == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    value = static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
    return true;
}

// A value as a C string: up to its first NUL byte.
std::string_view UpToNul(std::string_view value) {
    return value.substr(0, value.find('\0'));
}
} // namespace

ConfFileProfileStore::ConfFileProfileStore(std::filesystem::path path) : filePath(std::move(path)) {
    Read();
}

void ConfFileProfileStore::Read() {
    switch (ReadRegularFile(filePath, largestReadableFile, textAsRead)) {
    case ReadResult::Absent:
        break;
    case ReadResult::Unreadable:
        // Something is there that cannot be read: it must not be replaced by what this run
        // thinks is a first start, or the messages in it would be lost.
        unreadable = true;
        textAsRead.clear();
        break;
    case ReadResult::Read: {
        ConfFile::Reading reading = ConfFile::Read(textAsRead);
        values = std::move(reading.values);
        dropsLines = reading.dropsLines;
        break;
    }
    }
}

const std::string* ConfFileProfileStore::Find(const std::string& section, const std::string& key) const {
    return ConfFile::Find(values, section, key);
}

int ConfFileProfileStore::GetProfileInt(const std::string& section, const std::string& key,
                                        int defaultValue) {
    const std::string* text = Find(section, key);
    int value = 0;
    return text && ParseStoredInt(UpToNul(*text), value) ? value : defaultValue;
}

std::string ConfFileProfileStore::GetProfileString(const std::string& section, const std::string& key,
                                                   const std::string& defaultValue) {
    const std::string* text = Find(section, key);
    return text ? std::string(UpToNul(*text)) : defaultValue;
}

int ConfFileProfileStore::WriteProfileInt(const std::string& section, const std::string& key, int value) {
    return WriteProfileString(section, key, std::to_string(value));
}

int ConfFileProfileStore::WriteProfileString(const std::string& section, const std::string& key,
                                             const std::string& value) {
    ConfFile::Keys::value_type& entry = WrittenEntry(section, key);
    const std::string_view text = UpToNul(value);
    if (entry.second != text) {
        entry.second = text;
        keptLines.erase(&entry);
    }
    return 1;
}

ConfFile::Keys::value_type& ConfFileProfileStore::WrittenEntry(const std::string& section,
                                                               const std::string& key) {
    // A save writes the same names in the same order each time: the entry written at this turn
    // before is looked at first, and taken where section and key are still spelled so.
    const std::size_t turn = turns.size();
    if (turn < turnsBefore.size() && turnsBefore[turn].section->first == section &&
        turnsBefore[turn].entry->first == key) {
        turns.push_back(turnsBefore[turn]);
        return *turnsBefore[turn].entry;
    }
    ConfFile::Keys::value_type& entry = FoundEntry(section, key);
    // Writes without a commit between them are not remembered beyond what a save can make.
    if (turns.size() < kMostTurnsKept)
        turns.push_back(Turn{.section = lastWritten->second.section, .entry = &entry});
    return entry;
}

ConfFile::Keys::value_type& ConfFileProfileStore::FoundEntry(const std::string& section,
                                                             const std::string& key) {
    // An entry stays where it is when it is named anew (a node taken out and put back), and no
    // entry is ever removed: what was found once is found again, if it is still so spelled.
    // A save writes one section's values after another's: the last one written is looked at first.
    if (!lastWritten || lastWritten->first != section)
        lastWritten = &*written.try_emplace(section).first;
    WrittenSection& place = lastWritten->second;
    if (!place.section || place.section->first != section)
        place.section = &EntryAsSpelled(values.sections, section);
    auto [slot, firstOfKey] = place.keys.try_emplace(key);
    if (firstOfKey || slot->second->first != key) {
        slot->second = &EntryAsSpelled(place.section->second, key);
        keptLines.erase(slot->second); // its key may be spelled anew
    }
    return *slot->second;
}

bool ConfFileProfileStore::IsEmpty() {
    return !ConfFile::HoldsContent(textAsRead);
}

bool ConfFileProfileStore::HoldsNameStartingWith(const std::string& prefix) {
    return ConfFile::NamesSomethingStartingWith(textAsRead, prefix);
}

std::string ConfFileProfileStore::DamagedCopyName() const {
    return filePath.string() + ".damaged";
}

bool ConfFileProfileStore::KeepDamagedCopy() {
    // A store that could not be read is never written either: it stays as it is.
    if (unreadable || damagedCopyKept)
        return true;
    // The copy is a file of its own beside the store, never written through a link, and as
    // private as a new store, whatever mode an older copy had; never in another user's folder.
    const PlaceLookup copy = FindFilePlace(DamagedCopyName(), LinkHandling::Replace, MissingFolders::Leave);
    if (copy.place && ReplaceFileAtomically(*copy.place, textAsRead, S_IRUSR | S_IWUSR)) {
        damagedCopyKept = true;
        return true;
    }
    damagedCopyFailed = true;
    return false;
}

void ConfFileProfileStore::ReplaceWithoutCopy() {
    damagedCopyFailed = false;
    dropsLines = false; // what a commit drops is let go
}

int ConfFileProfileStore::Commit() {
    // The turns of the writes since the last commit are what the next ones are compared with.
    turnsBefore.swap(turns);
    turns.clear();
    if (unreadable || damagedCopyFailed)
        return 0;
    // Root on another user's store (sudo -E) must leave it, and that user's folders, as they are.
    // The place is found once, and the write goes to the folder that was checked.
    const PlaceLookup store = FindFilePlace(filePath, LinkHandling::WriteThrough, MissingFolders::Make);
    if (!store.place)
        return 0;
    // What the user wrote and the save would drop is kept beside first.
    if (dropsLines && !KeepDamagedCopy())
        return 0;
    const StaleTemporaries stale = SweptOnce(*store.place);
    const std::string text = ConfFile::Encode(values, keptLines);
    return ReplaceFileAtomically(*store.place, text, std::nullopt, stale) ? 1 : 0;
}

StaleTemporaries ConfFileProfileStore::SweptOnce(const FilePlace& place) {
    // A temporary file is left behind only by a writer that was killed, and only this store
    // writes here while the program runs: its folder is swept of them at the first save, and
    // again only when the path leads to another folder.
    const auto folder = std::make_pair(place.folderInfo.st_dev, place.folderInfo.st_ino);
    if (sweptFolder == folder)
        return StaleTemporaries::Leave;
    sweptFolder = folder;
    return StaleTemporaries::Remove;
}
