#include "ConfFileProfileStore.h"

#include "AtomicFile.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace {
std::string PathOf(const std::string& section, const std::string& key) {
    return section + "/" + key;
}
} // namespace

ConfFileProfileStore::ConfFileProfileStore(std::filesystem::path path) : filePath(std::move(path)) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(filePath, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return;
    std::ifstream file(filePath, std::ios::binary);
    std::stringstream text;
    if (file)
        text << file.rdbuf();
    if (!file || file.bad() || std::filesystem::is_directory(filePath, error)) {
        // Something is there that cannot be read: it must not be replaced by what this run
        // thinks is a first start, or the messages in it would be lost.
        unreadable = true;
        return;
    }
    values = ConfFile::Decode(text.str());
}

const std::string* ConfFileProfileStore::Find(const std::string& section, const std::string& key) const {
    const auto found = values.find(PathOf(section, key));
    return found == values.end() ? nullptr : &found->second;
}

int ConfFileProfileStore::GetProfileInt(const std::string& section, const std::string& key,
                                        int defaultValue) {
    const std::string* text = Find(section, key);
    if (!text)
        return defaultValue;
    // The whole value must be a signed 32-bit decimal number; anything else counts as absent.
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    return error == std::errc() && stop == end ? value : defaultValue;
}

std::string ConfFileProfileStore::GetProfileString(const std::string& section, const std::string& key,
                                                   const std::string& defaultValue) {
    const std::string* text = Find(section, key);
    return text ? *text : defaultValue;
}

int ConfFileProfileStore::WriteProfileInt(const std::string& section, const std::string& key, int value) {
    return WriteProfileString(section, key, std::to_string(value));
}

int ConfFileProfileStore::WriteProfileString(const std::string& section, const std::string& key,
                                             const std::string& value) {
    values[PathOf(section, key)] = value;
    return 1;
}

int ConfFileProfileStore::Commit() {
    if (unreadable)
        return 0;
    std::error_code error;
    std::filesystem::create_directories(filePath.parent_path(), error);
    if (!ReplaceFileAtomically(filePath, ConfFile::Encode(values)))
        return 0;
    RemoveLeftoverTemporaries(filePath, std::chrono::minutes(1));
    return 1;
}
