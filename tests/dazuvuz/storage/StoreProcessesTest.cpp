#include "ConfFileProfileStore.h"
#include "FakeClock.h"
#include "Profile.h"
#include "RecordingPrompts.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable; Spawn hands it on so that the helper
// gets this process's environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {
// Loads the store; returns the state number all messages agree on, 0 for an empty first
// start, or -1 when the store is not one of the saved states.
long LoadedState(const fs::path& file, std::string& problem) {
    ConfFileProfileStore store(file);
    DazuvuzState state;
    RecordingPrompts prompts;
    FakeClock clock;
    LoadProfile(state, store, prompts, clock);
    // A box of any kind during the load makes the store count as bad, and the first one is
    // reported as the reason.
    if (!prompts.boxes.empty()) {
        problem = prompts.boxes.front().text;
        return -1;
    }
    if (state.table.count == 0)
        return 0;
    long k = -1;
    for (int i = 0; i < state.table.count; ++i) {
        long entryState = -1;
        // The text looks like "state 41 xxx", of which only the number is read. k is -1 until the
        // first message sets it; after that each message must carry the same number.
        if (std::sscanf(state.table.entries[i].text, "state %ld", &entryState) != 1 ||
            (k != -1 && entryState != k)) {
            problem = "messages of different states";
            return -1;
        }
        k = entryState;
    }
    // Messages can agree on a number while some are lost, so the count is checked too: state 41
    // must hold 1 + 41 % 20 = 2 messages, state 40 only 1.
    if (state.table.count != 1 + k % 20) {
        problem = "count does not match its state";
        return -1;
    }
    return k;
}

// Starts arguments[0], which must be a path because posix_spawn does not search PATH. The pointers
// in argv lead into the by-value strings, which live until the call has returned. The caller has
// to reap the returned process with waitpid.
pid_t Spawn(std::vector<std::string> arguments, posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), environ), 0);
    return pid;
}
} // namespace

// All rounds share one file, so each helper starts over what the previous kill left. The fixed
// seed gives the same sequence of delays on each run, though the moment a kill hits still depends
// on scheduling.
TEST(StoreProcesses, KilledMidSaveLeavesOneOfTheSavedStates) {
    TemporaryFolder folder;
    const fs::path file = folder.path / "Dazuvuz.conf";
    std::mt19937 random(7);
    int kills = 0;
    int cleanLoads = 0;
    long newest = 0;
    for (int round = 0; round < 200; ++round) {
        const pid_t helper = Spawn({STORE_HELPER, "loop", file.string()});
        // Kill it at a random moment once it is saving, however slowly it started.
        const fs::path started = file.string() + ".first-save";
        // The wait is bounded to 2000 polls of at least a millisecond, so a helper that never
        // saves cannot hang the test.
        for (int wait = 0; wait < 2000 && !fs::exists(started); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Removed so that the next round waits for the mark of its own helper.
        fs::remove(started);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 8000));
        kill(helper, SIGKILL);
        int status = 0;
        // Reaping the helper guarantees that it has ended before the load. Only a death by signal
        // is counted; a helper that exited by itself would leave kills below 200.
        waitpid(helper, &status, 0);
        kills += WIFSIGNALED(status) ? 1 : 0;
        std::string problem;
        const long state = LoadedState(file, problem);
        EXPECT_GE(state, 0) << "after kill " << round << ": " << problem;
        cleanLoads += state >= 0 ? 1 : 0;
        newest = std::max(newest, state);
    }
    std::printf("kills %d / clean loads %d (newest state seen %ld)\n", kills, cleanLoads, newest);
    EXPECT_EQ(kills, 200);
    EXPECT_EQ(cleanLoads, 200);
    // An empty store loads as state 0 and passes the check in the loop, so this rules out a run in
    // which nothing was ever saved.
    EXPECT_GT(newest, 0) << "the helper saved at least once";
}

TEST(StoreProcesses, TwoCopiesSavingAlternatelyLastSaveWins) {
    TemporaryFolder folder;
    const fs::path file = folder.path / "Dazuvuz.conf";
    struct Copy {
        pid_t pid;
        FILE* commands;
        FILE* answers;
    };
    Copy copies[2];
    for (Copy& copy : copies) {
        int toHelper[2];
        int fromHelper[2];
        // Close-on-exec keeps the second helper from inheriting this process's ends of the first
        // one's pipes. Otherwise closing the first helper's commands would not give it an end of
        // input. The copies made by dup2 as 0 and 1 stay open across the exec.
        ASSERT_EQ(pipe2(toHelper, O_CLOEXEC), 0);
        ASSERT_EQ(pipe2(fromHelper, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toHelper[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromHelper[1], 1);
        posix_spawn_file_actions_addclose(&actions, toHelper[1]);
        posix_spawn_file_actions_addclose(&actions, fromHelper[0]);
        copy.pid = Spawn({STORE_HELPER, "serve", file.string()}, &actions);
        posix_spawn_file_actions_destroy(&actions);
        // With the helper's ends closed here, a helper that dies shows up as end of file on its
        // answers instead of a read that blocks forever.
        close(toHelper[0]);
        close(fromHelper[1]);
        copy.commands = fdopen(toHelper[1], "w");
        copy.answers = fdopen(fromHelper[0], "r");
    }
    int cleanLoads = 0;
    for (long k = 1; k <= 1000; ++k) {
        // Odd numbers go to copies[1] and even ones to copies[0], so each save replaces one made
        // by the other process.
        Copy& copy = copies[k % 2];
        std::fprintf(copy.commands, "%ld\n", k);
        // The stream to a pipe is buffered; without the flush the helper would not see the number
        // and both sides would wait.
        std::fflush(copy.commands);
        long answer = 0;
        // The answer comes only after the save has succeeded, so the load below cannot overtake
        // it.
        ASSERT_EQ(std::fscanf(copy.answers, "%ld", &answer), 1);
        ASSERT_EQ(answer, k);
        std::string problem;
        const long state = LoadedState(file, problem);
        EXPECT_EQ(state, k) << problem;
        cleanLoads += state == k ? 1 : 0;
    }
    for (Copy& copy : copies) {
        // End of input ends the helper's read loop, which the waitpid below relies on.
        std::fclose(copy.commands);
        std::fclose(copy.answers);
        waitpid(copy.pid, nullptr, 0);
    }
    std::printf("alternate saves 1000 / clean loads with the last save %d\n", cleanLoads);
    EXPECT_EQ(cleanLoads, 1000);
}

// Root may read and write anything, so these cases run the helper as an ordinary user.
TEST(StoreProcesses, AsAnOrdinaryUserAStoreThatCannotBeReadOrWrittenIsKept) {
    if (geteuid() != 0 || !fs::exists("/usr/bin/setpriv"))
        GTEST_SKIP() << "needs root and setpriv to act as another user";
    TemporaryFolder folder;
    // The helper is copied where that user may run it, whatever folder the build is in.
    const fs::path helper = folder.path / "store_helper";
    fs::copy_file(STORE_HELPER, helper);
    fs::permissions(helper, fs::perms(0755));

    const std::string sound = "[Configuration]\nActivated messages=1\nTooltips=1\nShow warnings=1\n"
                              "Show minimized=0\nNumber of messages=0\n";
    struct Row {
        const char* name;
        fs::perms fileMode;
        fs::perms folderMode;
        bool usersOwn = false;    // the store and its folder belong to that user
        bool usersFolder = false; // only the folder does: root left the store there
    };
    const Row rows[] = {
        {"store that may not be read", fs::perms(0000), fs::perms(0777)},
        {"store in a folder that may not be written", fs::perms(0644), fs::perms(0555)},
        // The rename into the user's own folder could replace it, but the user means it.
        {"store the user made read-only", fs::perms(0444), fs::perms(0755), true},
        // The rename could replace it, but what it holds was never read.
        {"store the user may write but not read", fs::perms(0200), fs::perms(0755), true},
        // Root's store in the user's folder (left by root on the user's store): the rename could
        // replace it, but it is not the user's to write.
        {"root-owned store in a folder of the user", fs::perms(0644), fs::perms(0755), false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path store = folder.path / row.name / "Dazuvuz.conf";
        fs::create_directories(store.parent_path());
        std::ofstream(store) << sound;
        if (row.usersOwn) {
            ASSERT_EQ(::chown(store.c_str(), 65534, 65534), 0);
        }
        if (row.usersOwn || row.usersFolder) {
            ASSERT_EQ(::chown(store.parent_path().c_str(), 65534, 65534), 0);
        }
        fs::permissions(store, row.fileMode);
        fs::permissions(store.parent_path(), row.folderMode);

        const std::string command = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups '" +
                                    helper.string() + "' open '" + store.string() + "'";
        FILE* output = popen(command.c_str(), "r");
        ASSERT_NE(output, nullptr);
        std::string said;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, output))
            said += buffer;
        EXPECT_EQ(pclose(output), 0);

        // The save at the end of loading and the later one each tell the user once.
        EXPECT_EQ(said, "Error in saving message data.\nError in saving message data.\n");
        EXPECT_EQ(fs::status(store).permissions() & fs::perms::all, row.fileMode) << "its mode stays";
        struct stat owner {};
        ASSERT_EQ(::stat(store.c_str(), &owner), 0);
        EXPECT_EQ(owner.st_uid, row.usersOwn ? 65534u : 0u) << "and so does its owner";
        fs::permissions(store.parent_path(), fs::perms(0755));
        fs::permissions(store, fs::perms(0644));
        std::ifstream kept(store);
        const std::string after((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(after, sound) << "the store is never overwritten";
        EXPECT_EQ(std::distance(fs::directory_iterator(store.parent_path()), fs::directory_iterator()), 1)
            << "nothing left beside it";
    }
}

namespace {
struct LimitedRun {
    int status = -1;
    std::string said;
    rusage usage{};
};

// Runs the helper on file under an address-space limit (none under the address sanitizer, whose
// shadow memory needs more), killed when it is not done within a minute.
LimitedRun RunStoreHelper(const char* mode, const fs::path& file, rlim_t addressLimit) {
    LimitedRun run;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return run;
    const pid_t child = fork();
    if (child == 0) {
#if !defined(__SANITIZE_ADDRESS__)
        const rlimit limit{addressLimit, addressLimit};
        setrlimit(RLIMIT_AS, &limit);
#endif
        dup2(out[1], 1);
        execl(STORE_HELPER, STORE_HELPER, mode, file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    const int flags = fcntl(out[0], F_GETFL);
    fcntl(out[0], F_SETFL, flags | O_NONBLOCK);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (;;) {
        char buffer[4096];
        for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
            run.said.append(buffer, static_cast<std::size_t>(got));
        if (wait4(child, &run.status, WNOHANG, &run.usage) == child)
            break;
        if (std::chrono::steady_clock::now() > deadline)
            kill(child, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    char buffer[4096];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        run.said.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    return run;
}

double CpuSeconds(const rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A pasted JSON array makes a section header of 100,000 bytes.
std::string LongSectionHeader() {
    std::string header = "[";
    for (int i = 0; header.size() < 100'000; ++i)
        header += std::to_string(i) + ", ";
    return header + "]\n";
}
} // namespace

// A damaged store with a long section header over many lines loads in a bounded time and memory:
// each line costs what it holds, not the header's length again.
TEST(StoreProcesses, ALongSectionHeaderOverManyLinesLoadsAndIsKeptBeside) {
    const std::string damaged = "[Configuration]\nNumber of messages=1\nActivated messages=1\nTooltips=1\n"
                                "Show warnings=1\nShow minimized=0\n[Dazuvuzs]\nDazuvuzName0=Tea\n"
                                "DazuvuzText0=only copy of my text\n";
    struct Row {
        const char* name;
        std::size_t lines;
        bool sameKey; // every line names the same key: the first counts
    };
    const Row rows[] = {
        {"100,000 keys under it (1 MB)", 100'000, false},
        {"one key repeated on 1,000,000 lines (4 MB)", 1'000'000, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TemporaryFolder folder;
        const fs::path file = folder.path / "Dazuvuz.conf";
        std::string text = damaged + LongSectionHeader();
        for (std::size_t i = 0; i < row.lines; ++i)
            text += row.sameKey ? std::string("k=1\n") : "k" + std::to_string(i) + "=1\n";
        ASSERT_LE(text.size(), std::size_t{5} * 1024 * 1024);
        std::ofstream(file, std::ios::binary) << text;

        const LimitedRun run = RunStoreHelper("open", file, rlim_t{1} << 30);
        if (!WIFEXITED(run.status)) {
            ADD_FAILURE() << "ended by signal " << WTERMSIG(run.status);
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(run.status), 0);
        EXPECT_EQ(run.said, "One or more messages are corrupt.\n");
        EXPECT_LT(CpuSeconds(run.usage), 5.0) << "a few milliseconds a megabyte";
        EXPECT_LT(run.usage.ru_maxrss, 512 * 1024) << "KiB at most";

        std::ifstream copy(file.string() + ".damaged", std::ios::binary);
        const std::string kept((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(kept == text) << "the file as it was is kept beside";
        ConfFileProfileStore reread(file);
        EXPECT_EQ(reread.GetProfileInt("Configuration", "Number of messages", -9), 0);
        // The header's name without its brackets and the blank before the closing one.
        const std::string header = LongSectionHeader();
        const std::string section = header.substr(1, header.size() - 4);
        EXPECT_EQ(reread.GetProfileString(section, row.sameKey ? "k" : "k99999", ""), "1") << "and saved";
    }
}

// The program's starts over a store without messages and with a folder in the copy's place, as
// the user who owns them: each start is a first start, none refuses to save.
TEST(StoreProcesses, AStoreWithoutMessagesAndAFolderInTheCopysPlaceStartsEveryTime) {
    TemporaryFolder folder;
    const fs::path helper = folder.path / "store_helper";
    fs::copy_file(STORE_HELPER, helper);
    fs::permissions(helper, fs::perms(0755));
    const fs::path store = folder.path / "store" / "Dazuvuz.conf";
    fs::create_directories(store.string() + ".damaged");
    std::ofstream(store) << "[Configuration]\nTooltips=0\n";
    const bool asUser = geteuid() == 0 && fs::exists("/usr/bin/setpriv");
    if (asUser) {
        for (const fs::path& path : {store.parent_path(), store, fs::path(store.string() + ".damaged")})
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    const std::string command =
        (asUser ? "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups '" : "'") + helper.string() +
        "' open '" + store.string() + "'";
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        FILE* output = popen(command.c_str(), "r");
        ASSERT_NE(output, nullptr);
        std::string said;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, output))
            said += buffer;
        EXPECT_EQ(pclose(output), 0);
        EXPECT_EQ(said, "") << "no box at all";
        ConfFileProfileStore reread(store);
        EXPECT_EQ(reread.GetProfileInt("Configuration", "Tooltips", -9), 1);
        EXPECT_EQ(reread.GetProfileInt("Configuration", "Number of messages", -9), 0);
    }
    EXPECT_TRUE(fs::is_directory(store.string() + ".damaged"));
}

namespace {
constexpr uid_t kGroupMember = 4242; // another member of the store folder's group

// Another member of the folder's group swaps his link (lure) with one of the store's places as
// fast as he can, and puts a new link in place whenever a write replaced his.
pid_t StartSwapper(const fs::path& folder, const std::string& place, const fs::path& linkTarget) {
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kGroupMember, kGroupMember, kGroupMember) != 0 ||
        ::setresuid(kGroupMember, kGroupMember, kGroupMember) != 0)
        ::_exit(1);
    const int at = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (;;) {
        ::renameat2(at, place.c_str(), at, "lure", RENAME_EXCHANGE);
        ::renameat2(at, place.c_str(), at, "lure", RENAME_EXCHANGE);
        // A moment with the place as it was: a swapper that never rests, on a core it shares
        // with the writer, keeps every write of a time slice out.
        ::usleep(20);
        struct stat lure {};
        if (::fstatat(at, "lure", &lure, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(lure.st_mode)) {
            if (::symlinkat(linkTarget.c_str(), at, "lure.new") == 0)
                ::renameat(at, "lure.new", at, "lure");
        }
    }
}

std::string Output(const std::string& command) {
    FILE* output = popen(command.c_str(), "r");
    if (!output)
        return "no process";
    std::string said;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, output))
        said += buffer;
    return pclose(output) == 0 ? said : "failed: " + said;
}

void Give(const fs::path& path, uid_t owner, gid_t group, mode_t mode) {
    ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}
} // namespace

// In a folder that a group shares (mode 2770, no sticky bit) any member may rename the store,
// or the folder it is in, and put his own link in its place between two steps of a write: the
// save, the damaged copy and the lock must never reach where that link points, however the
// steps fall, as the store's owner or as root.
TEST(StoreProcesses, ALinkSwappedInDuringWritesIsNeverWrittenThrough) {
    if (geteuid() != 0 || !fs::exists("/usr/bin/setpriv"))
        GTEST_SKIP() << "needs root and setpriv to act as other users";
    constexpr int kWrites = 1000;
    struct Row {
        const char* name;
        const char* command; // what the writer does, before the store's path
        const char* swapped; // the name in the shared folder that the other member swaps
        bool linksToFolder;  // his link names the owner's private folder, else a file in it
    };
    const Row rows[] = {
        {.name = "the store swapped by a link to a file",
         .command = "store_helper race save",
         .swapped = "store",
         .linksToFolder = false},
        {.name = "the store's folder swapped by a link to a folder",
         .command = "store_helper race save",
         .swapped = "folder",
         .linksToFolder = true},
        {.name = "the damaged copy's folder swapped",
         .command = "store_helper race copy",
         .swapped = "folder",
         .linksToFolder = true},
        {.name = "the lock's folder swapped",
         .command = "lock_helper",
         .swapped = "folder",
         .linksToFolder = true},
    };
    for (const Row& row : rows) {
        for (const uid_t owner : {uid_t{65534}, uid_t{0}}) {
            SCOPED_TRACE(std::string(row.name) + (owner == 0 ? ", as root" : ", as the owner"));
            TemporaryFolder folder;
            for (const char* helper : {STORE_HELPER, LOCK_HELPER}) {
                const fs::path copy = folder.path / fs::path(helper).filename();
                fs::copy_file(helper, copy);
                fs::permissions(copy, fs::perms(0755));
            }
            // The owner's private folder, and a file in it.
            const fs::path privateFolder = folder.path / "private";
            const fs::path secret = privateFolder / "secret";
            fs::create_directory(privateFolder);
            std::ofstream(secret) << "the owner's own\n";
            Give(privateFolder, owner, owner, 0700);
            Give(secret, owner, owner, 0600);
            const fs::path shared = folder.path / "shared";
            fs::create_directory(shared);
            Give(shared, owner, kGroupMember, 02770);
            // The store is shared/store, or shared/folder/Dazuvuz.conf.
            const bool inFolder = std::string(row.swapped) == "folder";
            const fs::path store = inFolder ? shared / "folder" / "Dazuvuz.conf" : shared / "store";
            if (inFolder) {
                fs::create_directory(store.parent_path());
                Give(store.parent_path(), owner, kGroupMember, 02770);
            }
            std::ofstream(store) << "[Configuration]\nNumber of messages=0\n";
            Give(store, owner, owner, 0600);
            const fs::path linkTarget = row.linksToFolder ? privateFolder : secret;
            ASSERT_EQ(::symlink(linkTarget.c_str(), (shared / "lure").c_str()), 0);
            ASSERT_EQ(::lchown((shared / "lure").c_str(), kGroupMember, kGroupMember), 0);
            // A folder that stays empty is watched, else the file in it.
            if (row.linksToFolder)
                fs::remove(secret);
            const fs::path watched = row.linksToFolder ? privateFolder : secret;

            // The lock's socket goes to a runtime folder of the owner's.
            const fs::path runtime = folder.path / "runtime";
            fs::create_directory(runtime);
            Give(runtime, owner, owner, 0700);

            const pid_t swapper = StartSwapper(shared, row.swapped, linkTarget);
            const std::string asOwner =
                "XDG_RUNTIME_DIR='" + runtime.string() + "' " +
                (owner == 0 ? "" : "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ");
            const std::string said =
                Output(asOwner + "'" + folder.path.string() + "'/" + row.command + " '" + store.string() +
                       "' '" + watched.string() + "' " + std::to_string(kWrites));
            ::kill(swapper, SIGKILL);
            ::waitpid(swapper, nullptr, 0);

            long made = -1;
            long foreign = -1;
            long tries = -1;
            ASSERT_EQ(std::sscanf(said.c_str(), "%ld %ld %ld", &made, &foreign, &tries), 3) << said;
            std::printf("%s%s: %ld of %ld writes made, %ld foreign\n", row.name,
                        owner == 0 ? ", as root" : "", made, tries, foreign);
            EXPECT_EQ(foreign, 0) << "writes that reached the place the other member's link named";
            EXPECT_GE(tries, kWrites);
            // However the load shares the turns, the writer tries on until a hundred went through.
            EXPECT_GE(made, 100) << "a write that found its place as it was went through";
        }
    }
}
