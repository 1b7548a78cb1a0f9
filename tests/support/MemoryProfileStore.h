#pragma once
#include "ProfileStore.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

// An in-memory store for tests. It can refuse writes from a chosen write on, or refuse commits.
class MemoryProfileStore final : public ProfileStore {
public:
    using Value = std::variant<int, std::string>;
    using Key = std::pair<std::string, std::string>;

    int GetProfileInt(const std::string& section, const std::string& key, int defaultValue) override;
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) override;
    int WriteProfileInt(const std::string& section, const std::string& key, int value) override;
    int WriteProfileString(const std::string& section, const std::string& key,
                           const std::string& value) override;
    bool IsEmpty() override { return values.empty(); }
    bool HoldsNameStartingWith(const std::string& prefix) override;
    // Records the values as they stand: the state before any repair was written. With
    // refuseDamagedCopy it fails, and every commit after it fails too.
    bool KeepDamagedCopy() override;
    void ReplaceWithoutCopy() override { copyRefused = false; }
    std::string DamagedCopyName() const override { return "memory.damaged"; }
    int Commit() override;

    void Set(const std::string& section, const std::string& key, Value value);
    bool Has(const std::string& section, const std::string& key) const;
    void Erase(const std::string& section, const std::string& key);
    const std::map<Key, Value>& Values() const { return values; }

    // Writes numbered from 1 in the order they arrive; from refuseFromWrite on every write fails.
    int refuseFromWrite = 0;
    // Only the writes of these keys fail (when non-empty).
    std::map<std::string, bool> refusedKeys;
    bool refuseCommit = false;
    bool refuseDamagedCopy = false;
    int writeCount = 0;
    int commitCount = 0;
    std::vector<std::map<Key, Value>> damagedCopies;

private:
    bool Refuses(const std::string& key);
    bool copyRefused = false; // a damaged copy was refused: so is every commit
    std::map<Key, Value> values;
};
