// write_store (tools/WriteStore.cpp), the store writer of the scripts, run as they run it: what it
// writes is what the program loads, and a wrong argument writes nothing.
#include "ConfFileProfileStore.h"
#include "FakeClock.h"
#include "Profile.h"
#include "RecordingPrompts.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// POSIX has the program declare environ itself; handing it to posix_spawn below lets the tool run
// with the test's own environment.
extern char** environ;

namespace {
// The tool's exit status, its standard error left where it goes.
int RunWriteStore(std::vector<std::string> arguments) {
    // The path goes in front because argv[0] is also what posix_spawn starts, and it does no PATH
    // search.
    arguments.insert(arguments.begin(), WRITE_STORE);
    std::vector<char*> argv;
    // The pointers lead into the strings of arguments, so that vector must stay unchanged until
    // posix_spawn has returned.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A tool ended by a signal gives -1, which no exit status (0 to 255) can equal, so a crash
    // never passes for an expected failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Load(const std::filesystem::path& file, DazuvuzState& state, RecordingPrompts& prompts) {
    ConfFileProfileStore store(file);
    LoadProfile(state, store, prompts, FakeClock(CTime(2026, 3, 1, 12, 0, 0)));
}
} // namespace

TEST(WriteStoreTool, WritesWhatTheProgramLoads) {
    TemporaryFolder folder;
    const std::filesystem::path file = folder.path / "Dazuvuz.conf";
    // After the file and the show-minimized flag come six arguments per message: name, text, date,
    // time, every day and repeat minutes. Two messages thus make 2 + 2 * 6 = 14. The first name
    // and text carry %, =, [, ] and ;, which must come back unchanged.
    ASSERT_EQ(RunWriteStore({file.string(), "1", "50% off = now", "Bring [this]; and that", "2026-06-15",
                             "09:05", "1", "3", "Second", "x", "2030-01-31", "23:59", "0", "0"}),
              0);
    RecordingPrompts prompts;
    DazuvuzState state;
    Load(file, state, prompts);
    EXPECT_TRUE(prompts.boxes.empty());
    EXPECT_EQ(state.showMinimized, 1);
    // This switch and the next two are not among the arguments, yet the loaded state has them on;
    // the same goes for showDays and active of the message below.
    EXPECT_EQ(state.messagesActivated, 1);
    EXPECT_EQ(state.showTooltips, 1);
    EXPECT_EQ(state.confirmDeletions, 1);
    ASSERT_EQ(state.table.count, 2);
    const DazuvuzEntry& first = state.table.entries[0];
    EXPECT_STREQ(first.name, "50% off = now");
    EXPECT_STREQ(first.text, "Bring [this]; and that");
    EXPECT_EQ((std::vector<int>{first.year, first.month, first.day, first.hour, first.minute}),
              (std::vector<int>{2026, 6, 15, 9, 5}));
    EXPECT_EQ(first.everyDay, 1);
    EXPECT_EQ(first.repeatMinutes, 3);
    EXPECT_EQ(first.showDays, 0);
    EXPECT_EQ(first.active, 1);
    const DazuvuzEntry& second = state.table.entries[1];
    EXPECT_STREQ(second.name, "Second");
    EXPECT_EQ((std::vector<int>{second.year, second.month, second.day, second.hour, second.minute}),
              (std::vector<int>{2030, 1, 31, 23, 59}));
    EXPECT_EQ(second.everyDay, 0);
    EXPECT_EQ(second.repeatMinutes, 0);
}

TEST(WriteStoreTool, AWrongArgumentWritesNothing) {
    // The file's path is missing from each row; the loop puts it in front.
    const struct {
        const char* fault;
        std::vector<std::string> arguments;
    } cases[] = {
        {"month 13", {"0", "n", "t", "2026-13-01", "10:00", "0", "0"}},
        {"time with a dot", {"0", "n", "t", "2026-06-01", "10.00", "0", "0"}},
        {"every day 2", {"0", "n", "t", "2026-06-01", "10:00", "2", "0"}},
        {"a field missing", {"0", "n", "t", "2026-06-01", "10:00", "0"}},
        {"show minimized yes", {"yes"}},
        {"a name longer than its field", {"0", std::string(200, 'n'), "t", "2026-06-01", "10:00", "0", "0"}},
    };
    for (const auto& wrong : cases) {
        // A new folder per row, so no file of an earlier row can disturb the existence check.
        TemporaryFolder folder;
        const std::filesystem::path file = folder.path / "Dazuvuz.conf";
        std::vector<std::string> arguments = wrong.arguments;
        arguments.insert(arguments.begin(), file.string());
        // Status 2 means wrong arguments; a save that fails gives 1, as the next test shows.
        EXPECT_EQ(RunWriteStore(arguments), 2) << wrong.fault;
        EXPECT_FALSE(std::filesystem::exists(file)) << wrong.fault;
    }
}

TEST(WriteStoreTool, AFailedSaveEndsWithOne) {
    TemporaryFolder folder;
    const std::filesystem::path file = folder.path / "Dazuvuz.conf";
    // A directory in the file's place makes the save fail even for root, whom permission bits
    // would not stop.
    std::filesystem::create_directory(file);
    EXPECT_EQ(RunWriteStore({file.string(), "0", "n", "t", "2026-06-01", "10:00", "0", "0"}), 1);
    EXPECT_TRUE(std::filesystem::is_directory(file));
}
