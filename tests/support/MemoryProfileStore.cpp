/*
 * Keeps profile values in one map keyed by section and key, and fails on demand. Profile writes
 * pass through Refuses before they touch the map, while Set and Erase change it directly and
 * uncounted. Written values can be read at once; Commit only counts and reports, so a failed
 * commit rolls nothing back.
 */
#include "MemoryProfileStore.h"

#include <algorithm>
#include <cctype>

int MemoryProfileStore::GetProfileInt(const std::string& section, const std::string& key, int defaultValue) {
    auto found = values.find({section, key});
    // A value of the other type counts as absent: a stored string "5" gives the default here, not
    // 5.
    if (found == values.end() || !std::holds_alternative<int>(found->second))
        return defaultValue;
    return std::get<int>(found->second);
}

std::string MemoryProfileStore::GetProfileString(const std::string& section, const std::string& key,
                                                 const std::string& defaultValue) {
    auto found = values.find({section, key});
    if (found == values.end() || !std::holds_alternative<std::string>(found->second))
        return defaultValue;
    return std::get<std::string>(found->second);
}

bool MemoryProfileStore::HoldsNameStartingWith(const std::string& prefix) {
    const auto startsWithPrefix = [&prefix](const std::string& name) {
        // The size check must come first, since std::equal reads prefix.size() characters of name.
        return name.size() >= prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    return std::any_of(values.begin(), values.end(), [&](const auto& value) {
        return startsWithPrefix(value.first.first) || startsWithPrefix(value.first.second);
    });
}

bool MemoryProfileStore::Refuses(const std::string& key) {
    // Refused writes count too: with refuseFromWrite at 3, writes 1 and 2 can pass and 3 onwards
    // fail.
    ++writeCount;
    if (refuseFromWrite > 0 && writeCount >= refuseFromWrite)
        return true;
    // Presence alone refuses, in whatever section; the mapped bool is not read.
    return refusedKeys.count(key) > 0;
}

int MemoryProfileStore::WriteProfileInt(const std::string& section, const std::string& key, int value) {
    if (Refuses(key))
        return 0;
    values[{section, key}] = value;
    return 1;
}

int MemoryProfileStore::WriteProfileString(const std::string& section, const std::string& key,
                                           const std::string& value) {
    if (Refuses(key))
        return 0;
    values[{section, key}] = value;
    return 1;
}

bool MemoryProfileStore::KeepDamagedCopy() {
    if (refuseDamagedCopy) {
        // Stays set until ReplaceWithoutCopy clears it, so commits fail until then.
        copyRefused = true;
        return false;
    }
    damagedCopies.push_back(values);
    return true;
}

int MemoryProfileStore::Commit() {
    ++commitCount;
    return refuseCommit || copyRefused ? 0 : 1;
}

void MemoryProfileStore::Set(const std::string& section, const std::string& key, Value value) {
    values[{section, key}] = std::move(value);
}

bool MemoryProfileStore::Has(const std::string& section, const std::string& key) const {
    return values.count({section, key}) > 0;
}

void MemoryProfileStore::Erase(const std::string& section, const std::string& key) {
    values.erase({section, key});
}
