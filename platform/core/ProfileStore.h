#pragma once
#include <string>

// Integer and string values addressed by section and key. Writes may be buffered;
// Commit makes everything written so far durable in one step.
class ProfileStore {
public:
    virtual ~ProfileStore() = default;
    virtual int GetProfileInt(const std::string& section, const std::string& key, int defaultValue) = 0;
    virtual std::string GetProfileString(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) = 0;
    virtual int WriteProfileInt(const std::string& section, const std::string& key, int value) = 0;
    virtual int WriteProfileString(const std::string& section, const std::string& key,
                                   const std::string& value) = 0;
    // Whether the store holds nothing at all, as on a first start.
    virtual bool IsEmpty() = 0;
    // Whether a section or a key of the store is named with prefix at its start, in any letter
    // case, also where it could not be read as one (a key outside its section, a file in UTF-16).
    virtual bool HoldsNameStartingWith(const std::string& prefix) = 0;
    // Keeps the store as it was read, apart from it, before a repair drops what it held. False
    // when no copy could be made: the store then refuses every commit, so that the damaged store
    // itself stays as it was.
    virtual bool KeepDamagedCopy() = 0;
    // Lets commits replace the store after all, without the copy that KeepDamagedCopy could not
    // make: for a store that holds nothing the user would miss.
    virtual void ReplaceWithoutCopy() = 0;
    // Where KeepDamagedCopy puts the copy, as the user would look for it.
    virtual std::string DamagedCopyName() const = 0;
    // Returns 0 when the written state could not be made durable.
    virtual int Commit() = 0;
};
