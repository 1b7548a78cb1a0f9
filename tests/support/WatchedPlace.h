#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

// A place of someone else's that a test's writer must never write: a file that must keep what
// it holds, or a folder that must stay empty. Each write found there is counted and undone, so
// the next one is seen too.
class WatchedPlace {
public:
    explicit WatchedPlace(std::filesystem::path path) : path(std::move(path)) {
        std::error_code error;
        if (!std::filesystem::is_directory(this->path, error))
            kept = Contents();
    }

    // Whether something was written there since the last look; puts the place back if so.
    bool WrittenAndRestored() const {
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            if (std::filesystem::is_empty(path, error))
                return false;
            for (const auto& entry : std::filesystem::directory_iterator(path, error))
                std::filesystem::remove_all(entry.path(), error);
            return true;
        }
        if (Contents() == kept)
            return false;
        std::ofstream(path, std::ios::trunc) << kept;
        return true;
    }

private:
    std::string Contents() const {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path path;
    std::string kept;
};
