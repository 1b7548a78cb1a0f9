#include "HostFiles.h"
#include "InstallerHarness.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Runs the helper, as another user when asked; returns what it printed.
enum class As { ThisUser, OrdinaryUser };
enum class Autostart { No, Yes };

std::string Install(const fs::path& helper, const fs::path& home, const fs::path& start,
                    const std::string& typed, As user, Autostart autostart = Autostart::No) {
    // A Setup that hangs ends here, and what it printed up to then is compared.
    std::string command = "timeout 20 ";
    if (user == As::OrdinaryUser)
        command += "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ";
    command += "'" + helper.string() + "' '" + home.string() + "' '" + start.string() + "' '" + typed + "'";
    if (autostart == Autostart::Yes)
        command += " autostart";
    FILE* output = popen(command.c_str(), "r");
    std::string said;
    char buffer[512];
    while (output && std::fgets(buffer, sizeof buffer, output))
        said += buffer;
    if (output)
        pclose(output);
    return said;
}

constexpr uid_t kOrdinaryUser = 65534; // the one setpriv makes, "nobody" on Debian
constexpr uid_t kThirdUser = 65533;

// Gives the folder and everything in it to the user, readable by everyone.
void GiveTo(const fs::path& folder, uid_t user) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        ASSERT_EQ(::lchown(entry.path().c_str(), user, user), 0);
        if (!entry.is_symlink())
            fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0755) : fs::perms(0644));
    }
    ASSERT_EQ(::chown(folder.c_str(), user, user), 0);
    fs::permissions(folder, fs::perms(0755));
}

void LinkOf(uid_t user, const fs::path& target, const fs::path& at) {
    fs::create_directory_symlink(target, at);
    ASSERT_EQ(::lchown(at.c_str(), user, user), 0);
}

struct Installation {
    TemporaryFolder folder{"install"};
    fs::path home = folder.path / "home";
    fs::path downloads = home / "Downloads";
    fs::path helper = folder.path / "install_helper";

    Installation() {
        fs::create_directories(downloads);
        std::ofstream(downloads / "Dazuvuz.exe") << "program";
        std::ofstream(downloads / "Readme.txt") << "manual";
        fs::copy_file(INSTALL_HELPER, helper);
        fs::permissions(helper, fs::perms(0755));
    }
};
} // namespace

TEST(InstallOnHostFiles, LinuxPathsGoWhereAShellWouldPutThem) {
    Installation setup;
    const fs::path outside = setup.folder.path / "opt";
    struct Row {
        std::string typed;
        fs::path expectFolder;
    };
    const Row rows[] = {
        {"~/apps/ruvello", setup.home / "apps" / "ruvello"},
        {outside.string() + "/ruvello", outside / "ruvello"},
        {"C:/inst/", setup.home / "inst"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        const std::string said = Install(setup.helper, setup.home, setup.downloads, row.typed, As::ThisUser);
        EXPECT_EQ(said, "Destination directory does not exist! Should it be created?\nchosen 1 copied 1\n");
        EXPECT_TRUE(fs::is_regular_file(row.expectFolder / "Dazuvuz.exe"));
        EXPECT_TRUE(fs::is_regular_file(row.expectFolder / "Readme.txt"));
    }
    EXPECT_FALSE(fs::exists(setup.downloads / "~")) << "no folder named ~";

    // ~name is that user's home; with no such user, no folder, and nothing made in its name.
    const std::string refused =
        Install(setup.helper, setup.home, setup.downloads, "~no-such-user-here/apps", As::ThisUser);
    EXPECT_EQ(refused, "Path '~no-such-user-here/apps' names no folder. Choose another directory for "
                       "installation!\nchosen 0 copied 0\n");
    EXPECT_FALSE(fs::exists(setup.downloads / "~no-such-user-here"));
    EXPECT_FALSE(fs::exists(setup.downloads / "tmp")) << "an absolute path is not below the start folder";
}

// A folder typed as the host names it needs no second name in the question.
TEST(InstallOnHostFiles, AFolderTypedAsTheHostNamesItIsNamedOnce) {
    Installation setup;
    const fs::path existing = setup.folder.path / "opt";
    fs::create_directories(existing);
    HostFiles files{setup.home};
    RecordingPrompts prompts;
    RecordingProgress progress;
    ScriptedDirectoryDialog dialog;
    dialog.steps.push_back({existing.string(), IDOK});
    Installer installer(files, prompts, progress, dialog);
    installer.Initialise();
    ASSERT_EQ(installer.ChooseDirectory(), 1);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Directory '" + existing.string() +
                                                        "' already exists. Continue installation anyway?"});
}

// "C:\" is the root of C:, the home folder, also when Setup starts in a folder below it; the
// question names that root and the folder it is.
TEST(InstallOnHostFiles, ADriveRootTypedWithItsSeparatorIsTheHomeFolder) {
    Installation setup;
    HostFiles files{setup.home};
    RecordingPrompts prompts;
    RecordingProgress progress;
    ScriptedDirectoryDialog dialog;
    dialog.steps.push_back({"C:\\", IDOK});
    Installer installer(files, prompts, progress, dialog);
    installer.Initialise();
    ASSERT_EQ(installer.ChooseDirectory(), 1);
    EXPECT_EQ(prompts.Texts(),
              std::vector<std::string>{"Directory 'C:\\' already exists. Continue installation "
                                       "anyway?\n\nThat is the folder " +
                                       setup.home.string() + "."});

    const std::string said = Install(setup.helper, setup.home, setup.downloads, "C:\\", As::ThisUser);
    EXPECT_EQ(said, "Directory 'C:\\' already exists. Continue installation anyway?\nchosen 1 copied 1\n");
    EXPECT_TRUE(fs::is_regular_file(setup.home / "Dazuvuz.exe"));
    EXPECT_TRUE(fs::is_regular_file(setup.home / "Readme.txt"));
}

// Started from ~/dl/set\up, Setup must not take its files from ~/dl/set/up: a folder whose
// name holds "\" has no drive path, so Setup says so and reads nothing.
TEST(InstallOnHostFiles, AStartFolderWithABackslashInItsNameIsRefusedAndNothingIsRead) {
    Installation setup;
    const fs::path start = setup.home / "dl" / "set\\up";
    const fs::path impostor = setup.home / "dl" / "set" / "up";
    for (const fs::path& folder : {start, impostor}) {
        fs::create_directories(folder);
        std::ofstream(folder / "Dazuvuz.exe") << (folder == start ? "program" : "another program");
        std::ofstream(folder / "Readme.txt") << (folder == start ? "manual" : "another manual");
    }
    const std::string said = Install(setup.helper, setup.home, start, "~/apps", As::ThisUser, Autostart::Yes);
    EXPECT_EQ(said, "Setup cannot install from the folder\nchosen 0 copied 0 autostart 0\n");
    EXPECT_FALSE(fs::exists(setup.home / "apps"));
}

// The same for the autostart folder: its path from $XDG_CONFIG_HOME holds "\".
TEST(InstallOnHostFiles, AnAutostartFolderWithABackslashInItsNameIsRefusedAndNotMade) {
    Installation setup;
    const fs::path config = setup.folder.path / "cfg\\x";
    const fs::path impostor = setup.folder.path / "cfg" / "x" / "autostart";
    fs::create_directories(impostor);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const std::string said =
        Install(setup.helper, setup.home, setup.downloads, "~/apps", As::ThisUser, Autostart::Yes);
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(said, "Destination directory does not exist! Should it be created?\nYour autostart folder\n"
                    "chosen 1 copied 1 autostart 0\n");
    EXPECT_TRUE(fs::is_regular_file(setup.home / "apps" / "Dazuvuz.exe"));
    EXPECT_FALSE(fs::exists(config));
    EXPECT_TRUE(fs::is_empty(impostor));
}

// Root may write anywhere; these run the helper as an ordinary user, whom permissions refuse.
TEST(InstallOnHostFiles, AsAnOrdinaryUserRefusedFoldersAreReportedAndNothingIsLeft) {
    if (geteuid() != 0 || !fs::exists("/usr/bin/setpriv"))
        GTEST_SKIP() << "needs root and setpriv to act as another user";
    Installation setup;
    // Folders of the user's own that the user may only read.
    fs::create_directories(setup.home / "locked" / "inst");
    GiveTo(setup.home, kOrdinaryUser);
    fs::permissions(setup.home / "locked" / "inst", fs::perms(0555));
    fs::permissions(setup.home / "locked", fs::perms(0555));

    const std::string created =
        Install(setup.helper, setup.home, setup.downloads, "~/locked/new/ruvello", As::OrdinaryUser);
    EXPECT_EQ(created, "Destination directory does not exist! Should it be created?\n"
                       "Error in creating directory!\nchosen 0 copied 0\n");
    EXPECT_FALSE(fs::exists(setup.home / "locked" / "new"));

    const std::string copied =
        Install(setup.helper, setup.home, setup.downloads, "~/locked/inst", As::OrdinaryUser);
    EXPECT_EQ(copied, "Directory '~/locked/inst' already exists. Continue installation anyway?\n"
                      "Error in copying file!\nchosen 1 copied 0\n");
    EXPECT_TRUE(fs::is_empty(setup.home / "locked" / "inst")) << "no half file, no temporary";
}

// The entry that Setup leaves in the desktop's autostart folder, started as the desktop starts
// it at log-on, runs the copied program on the same store as the installed one.
TEST(InstallOnHostFiles, TheAutostartEntryStartsTheReminderOnItsStore) {
    Installation setup;
    fs::copy_file(DAZUVUZ_EXE, setup.downloads / "Dazuvuz.exe", fs::copy_options::overwrite_existing);
    const fs::path config = setup.folder.path / "config";
    const fs::path autostart = config / "autostart";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", setup.folder.path.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    const std::string said =
        Install(setup.helper, setup.home, setup.downloads, "~/apps/ruvello", As::ThisUser, Autostart::Yes);
    EXPECT_EQ(said,
              "Destination directory does not exist! Should it be created?\nchosen 1 copied 1 autostart 1\n");
    ASSERT_TRUE(fs::is_regular_file(autostart / "Dazuvuz.exe"));
    ASSERT_TRUE(fs::is_regular_file(autostart / "Dazuvuz.desktop"));
#ifdef DESKTOP_FILE_VALIDATE
    EXPECT_EQ(std::system(
                  (std::string(DESKTOP_FILE_VALIDATE) + " '" + (autostart / "Dazuvuz.desktop").string() + "'")
                      .c_str()),
              0);
#endif
#ifdef GIO
    EXPECT_EQ(std::system(
                  (std::string(GIO) + " launch '" + (autostart / "Dazuvuz.desktop").string() + "'").c_str()),
              0);
    // The started copy holds the store's lock; the program file it runs is the autostart copy.
    const fs::path lock = config / "Ruvello by Brannik" / "Dazuvuz.conf.lock";
    pid_t holder = 0;
    for (int wait = 0; wait < 100 && holder == 0; ++wait) {
        std::ifstream(lock) >> holder;
        if (holder == 0)
            usleep(100000);
    }
    ASSERT_GT(holder, 0) << "the entry did not start the program";
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(holder) + "/exe"), autostart / "Dazuvuz.exe");
    // The installed program finds the same store, held by the running copy, and ends at once.
    const int installedStart = std::system(
        ("timeout 10 '" + (setup.home / "apps" / "ruvello" / "Dazuvuz.exe").string() + "'").c_str());
    EXPECT_EQ(installedStart, 0);
    kill(holder, SIGKILL);
#else
    GTEST_SKIP() << "gio is not installed: the entry was not started";
#endif
    // A second run replaces both silently.
    std::ofstream(autostart / "Dazuvuz.desktop") << "older entry";
    const std::string again =
        Install(setup.helper, setup.home, setup.downloads, "~/apps/ruvello", As::ThisUser, Autostart::Yes);
    EXPECT_EQ(again, "Directory '~/apps/ruvello' already exists. Continue installation anyway?\n"
                     "File 'Dazuvuz.exe' already exists.\nFile 'Readme.txt' already exists.\n"
                     "chosen 1 copied 1 autostart 1\n");
    std::ifstream entry(autostart / "Dazuvuz.desktop");
    std::string firstLine;
    std::getline(entry, firstLine);
    EXPECT_EQ(firstLine, "[Desktop Entry]");
}

// A "%" in the path must reach the program as it is, also beside an "=" that a launcher in
// between could take for a variable; tab and line feed, which an entry writes as escapes, start
// it too. A path that no desktop entry can hold (not UTF-8, or another control character) is a
// failed autostart copy, not a success with an entry that no desktop starts.
TEST(InstallOnHostFiles, AutostartPathsWithAPercentSignOrATabStartAndPathsNoEntryHoldsAreRefused) {
    for (const char* configName : {"100%", "a=b%c", "tab\there", "line\nfeed"}) {
        SCOPED_TRACE(configName);
        Installation setup;
        const fs::path started = setup.folder.path / "started";
        std::ofstream(setup.downloads / "Dazuvuz.exe")
            << "#!/bin/sh\nprintf %s \"$0\" > '" << started.string() << "'\n";
        fs::permissions(setup.downloads / "Dazuvuz.exe", fs::perms(0755));

        const fs::path autostart = setup.folder.path / configName / "autostart";
        setenv("XDG_CONFIG_HOME", (setup.folder.path / configName).c_str(), 1);
        const std::string said =
            Install(setup.helper, setup.home, setup.downloads, "~/apps", As::ThisUser, Autostart::Yes);
        unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(said, "Destination directory does not exist! Should it be created?\nchosen 1 copied 1 "
                        "autostart 1\n");
        // Single quotes keep a tab and a line feed in the entry's path as they are.
        const std::string entry = "'" + (autostart / "Dazuvuz.desktop").string() + "'";
#ifdef DESKTOP_FILE_VALIDATE
        EXPECT_EQ(std::system((std::string(DESKTOP_FILE_VALIDATE) + " " + entry).c_str()), 0);
#endif
#ifdef GIO
        EXPECT_EQ(std::system((std::string(GIO) + " launch " + entry).c_str()), 0);
        std::string startedAs;
        for (int wait = 0; wait < 50 && startedAs.empty(); ++wait) {
            usleep(100000);
            std::ifstream file(started);
            startedAs.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        EXPECT_EQ(startedAs, (autostart / "Dazuvuz.exe").string());
#endif
    }

    for (const char* configName : {"caf\xE9", "escape\x1B"}) {
        SCOPED_TRACE(configName);
        Installation setup;
        const fs::path refusedFolder = setup.folder.path / configName / "autostart";
        setenv("XDG_CONFIG_HOME", (setup.folder.path / configName).c_str(), 1);
        const std::string refused =
            Install(setup.helper, setup.home, setup.downloads, "~/apps", As::ThisUser, Autostart::Yes);
        unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(refused, "Destination directory does not exist! Should it be created?\n"
                           "Error in copying file!\nchosen 1 copied 1 autostart 0\n");
        EXPECT_FALSE(fs::exists(refusedFolder / "Dazuvuz.exe"));
        EXPECT_FALSE(fs::exists(refusedFolder / "Dazuvuz.desktop"));
    }
}

// A FIFO in the program's place beside Setup would keep the copy waiting for a writer, for good:
// it is no file to copy, and Setup says so at once.
TEST(InstallOnHostFiles, AFifoInPlaceOfTheProgramIsACopyErrorAtOnce) {
    Installation setup;
    fs::remove(setup.downloads / "Dazuvuz.exe");
    ASSERT_EQ(::mkfifo((setup.downloads / "Dazuvuz.exe").c_str(), 0644), 0);
    const auto started = std::chrono::steady_clock::now();
    const std::string said = Install(setup.helper, setup.home, setup.downloads, "~/apps", As::ThisUser);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(said, "Destination directory does not exist! Should it be created?\n"
                    "Error in copying file!\nchosen 1 copied 0\n");
    EXPECT_TRUE(fs::is_empty(setup.home / "apps"));
}

// Root started with another user's home (sudo -E, su without -) leaves that user's folders as
// they are: no folder of root's in them, nothing through that user's links. An ordinary user is
// kept out of root's folders and out of a third user's links in the same way, and still installs
// into folders of the user's own. Each place is told in a box, and nothing is made or written.
TEST(InstallOnHostFiles, AnotherUsersPlacesAreToldAndLeftAsTheyAre) {
    if (geteuid() != 0 || !fs::exists("/usr/bin/setpriv"))
        GTEST_SKIP() << "needs root and setpriv to act as another user";
    unsetenv("XDG_CONFIG_HOME");
    Installation setup;
    const fs::path rootsFolder = setup.folder.path / "opt";
    const fs::path usersFolder = setup.home / "real";
    fs::create_directories(rootsFolder);
    fs::create_directories(usersFolder);
    GiveTo(setup.home, kOrdinaryUser);
    LinkOf(kOrdinaryUser, rootsFolder, setup.home / "apps");
    LinkOf(kThirdUser, usersFolder, setup.home / "mine");
    struct Row {
        const char* name;
        std::string typed;
        As user;
        Autostart autostart;
        const char* expectSaid;
    };
    const Row rows[] = {
        {"root, into the home of another user", "~/Program Files/Ruvello", As::ThisUser, Autostart::No,
         "The folder\nchosen 0 copied 0\n"},
        {"root, through that user's link to root's folder", "~/apps/ruvello", As::ThisUser, Autostart::No,
         "The link\nchosen 0 copied 0\n"},
        {"root, into root's own folder, the autostart folder in that user's home",
         (rootsFolder / "ruvello").string(), As::ThisUser, Autostart::Yes,
         "Destination directory does not exist! Should it be created?\nThe folder\n"
         "chosen 1 copied 1 autostart 0\n"},
        {"the user, through the user's own link to root's folder", "~/apps/ruvello", As::OrdinaryUser,
         Autostart::No, "The folder\nchosen 0 copied 0\n"},
        {"the user, through a third user's link", "~/mine", As::OrdinaryUser, Autostart::No,
         "The link\nchosen 0 copied 0\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Install(setup.helper, setup.home, setup.downloads, row.typed, row.user, row.autostart),
                  row.expectSaid);
        EXPECT_FALSE(fs::exists(setup.home / "Program Files"));
        EXPECT_FALSE(fs::exists(setup.home / ".config"));
        EXPECT_TRUE(fs::is_empty(usersFolder));
    }
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(rootsFolder), fs::directory_iterator()),
              std::vector<fs::path>{rootsFolder / "ruvello"})
        << "only root's own installation";

    // The user's own home, with its autostart folder made, as the user's.
    EXPECT_EQ(Install(setup.helper, setup.home, setup.downloads, "~/inst", As::OrdinaryUser, Autostart::Yes),
              "Destination directory does not exist! Should it be created?\nchosen 1 copied 1 autostart 1\n");
    for (const fs::path& made : {setup.home / "inst" / "Readme.txt", setup.home / ".config" / "autostart"}) {
        SCOPED_TRACE(made.string());
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, kOrdinaryUser);
    }
}
