#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

// A folder of its own under /tmp for tests that run other processes, also as another user:
// it is open to everyone to enter and read (mode 0755), and removed with everything in it,
// whatever permissions a test left on what it holds.
struct TemporaryFolder {
    std::filesystem::path path;

    explicit TemporaryFolder(const std::string& prefix = "dazuvuz") {
        std::string pattern = "/tmp/" + prefix + "XXXXXX";
        path = ::mkdtemp(pattern.data());
        std::filesystem::permissions(path, std::filesystem::perms(0755));
    }
    ~TemporaryFolder() {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
        for (const auto& entry : fs::recursive_directory_iterator(path, error)) {
            if (!entry.is_symlink(error))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
        fs::remove_all(path, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
};
