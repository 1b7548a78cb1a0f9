#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Starts the reminder from program with exactly these environment strings, waits until the
// file expected appears (a first start saves its options at once), and ends it.
bool StartsAndSavesInto(const fs::path& program, std::vector<std::string> environment,
                        const fs::path& expected) {
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return false;
    bool saved = false;
    for (int wait = 0; wait < 200 && !saved; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        saved = fs::exists(expected);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return saved;
}

// Every store file below folder: a file ending in ".conf".
std::vector<fs::path> StoresBelow(const fs::path& folder) {
    std::vector<fs::path> stores;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.size() >= 5 && name.compare(name.size() - 5, 5, ".conf") == 0)
            stores.push_back(entry.path());
    }
    return stores;
}
} // namespace

// Names that are not UTF-8 are the system's bytes all the same: a program folder or name, or a
// config folder, of such bytes must not move or rename the store.
TEST(StoreLocation, PathsThatAreNotUtf8AreTakenAsTheSystemGaveThem) {
    struct Row {
        const char* name;
        std::string programFolder;
        std::string programName;
        std::string configFolder;
        std::string storeName;
    };
    const Row rows[] = {
        {"a program folder that is not UTF-8", "prog\xFF", "Dazuvuz.exe", "config", "Dazuvuz.conf"},
        {"a program name that is not UTF-8", "prog", "Erinn\xE9rung.exe", "config", "Erinn\xE9rung.conf"},
        {"a config folder that is not UTF-8", "prog", "Dazuvuz.exe", "con\xFE\xC3 fig", "Dazuvuz.conf"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TemporaryFolder home;
        const fs::path program = home.path / row.programFolder / row.programName;
        fs::create_directories(program.parent_path());
        fs::copy_file(DAZUVUZ_EXE, program);
        fs::permissions(program, fs::perms(0755));
        const fs::path runtime = home.path / "runtime";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms(0700));
        const fs::path config = home.path / row.configFolder;
        const fs::path expected = config / "Ruvello by Brannik" / row.storeName;
        EXPECT_TRUE(StartsAndSavesInto(program,
                                       {"HOME=" + home.path.string(), "XDG_CONFIG_HOME=" + config.string(),
                                        "XDG_RUNTIME_DIR=" + runtime.string(), "QT_QPA_PLATFORM=offscreen"},
                                       expected));
        EXPECT_EQ(StoresBelow(home.path), std::vector<fs::path>{expected}) << "one store, where expected";
    }
}
