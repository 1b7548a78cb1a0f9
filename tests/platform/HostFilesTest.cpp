#include "HostFiles.h"
#include "FileOwner.h"
#include "FileSizeLimit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <pwd.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// A missing file reads as "", just like an empty one.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole content. The parent folder must exist already, since a failed open is not
// reported here.
void Write(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// A temporary home directory that is also the current directory while the test runs.
class HostFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be an array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/hostfilesXXXXXX";
        home = fs::path(mkdtemp(pattern));
        previous = fs::current_path();
        fs::create_directories(home / "Setup");
        fs::current_path(home / "Setup");
    }
    void TearDown() override {
        // Leaves before removing: a process standing in a deleted folder can no longer ask for its
        // current directory, which the next SetUp does.
        fs::current_path(previous);
        fs::remove_all(home);
    }
    fs::path home;
    fs::path previous;
};
} // namespace

TEST_F(HostFilesTest, DrivesMapToHomeAndRoot) {
    HostFiles files(home);
    char buffer[200];
    EXPECT_EQ(files.GetCurrentDirectoryA(200, buffer), 8u);
    EXPECT_STREQ(buffer, "C:\\Setup");
    // Success gives the length without the terminator, 8 for C:\Setup; a buffer that is too small
    // gives the size with it, 9.
    EXPECT_EQ(files.GetCurrentDirectoryA(5, buffer), 9u) << "too small: the size needed";
    EXPECT_EQ(*files.HostPathOf("C:\\Apps\\x"), home / "Apps" / "x");
    // A drive without a backslash means the current folder on that drive, here Setup, and not the
    // drive's root.
    EXPECT_EQ(*files.HostPathOf("C:"), home / "Setup");
    EXPECT_EQ(*files.HostPathOf("Z:\\tmp"), fs::path("/tmp"));
    // A leading backslash without a drive means the root of the current drive. That is C:, because
    // the current folder lies below home.
    EXPECT_EQ(*files.HostPathOf("\\a"), home / "a");
    EXPECT_FALSE(files.HostPathOf("D:\\a").has_value());
    EXPECT_EQ(files.GetFileAttributesA("D:\\"), INVALID_FILE_ATTRIBUTES);
    // The fixture makes no such folder in home, so the name does not depend on one existing.
    EXPECT_EQ(files.GetSystemDirectoryA(buffer, 200), 19u);
    EXPECT_STREQ(buffer, "C:\\Windows\\System32");
    // Goes in as the buffer's size and comes back as the size used, terminator included, so more
    // than 1 means a name that is not empty.
    std::uint32_t size = 200;
    EXPECT_EQ(files.GetUserNameA(buffer, &size), 1);
    EXPECT_GT(size, 1u);
}

// A name holding "\" cannot stand in a drive path, where "\" separates names: the drive path of
// ~/dl/set\up would read back as ~/dl/set/up, another folder. Such a folder has no drive path.
TEST_F(HostFilesTest, AFolderWhoseNameHoldsABackslashHasNoDrivePath) {
    // Outside home, where a path would start with Z: instead of C:. TearDown does not reach it, so
    // the test removes it itself.
    const fs::path outsideHome = "/tmp/" + home.filename().string() + "-a\\b";
    for (const fs::path& start : {home / "dl" / "set\\up", outsideHome}) {
        SCOPED_TRACE(start.string());
        fs::create_directories(start);
        // The folder a misread path would lead to really exists and holds a program of the same
        // name, so a wrong mapping would find a file instead of failing by chance.
        fs::create_directories(home / "dl" / "set" / "up");
        Write(home / "dl" / "set" / "up" / "Dazuvuz.exe", "another program");
        Write(start / "Dazuvuz.exe", "program");
        fs::current_path(start);
        HostFiles files(home);
        char buffer[200] = "untouched";
        EXPECT_EQ(files.GetCurrentDirectoryA(200, buffer), 0u);
        EXPECT_EQ(files.UnnamableFolder(), start.string());
        // Nothing relative to the current folder is reached, neither there nor elsewhere.
        EXPECT_FALSE(files.HostPathOf("Dazuvuz.exe").has_value());
        // This names a drive but still counts from the current folder, and the next path takes its
        // drive from there, so both fail along with it.
        EXPECT_FALSE(files.HostPathOf("C:Dazuvuz.exe").has_value());
        EXPECT_FALSE(files.HostPathOf("\\dl").has_value());
        EXPECT_EQ(files.GetFileAttributesA("Dazuvuz.exe"), INVALID_FILE_ATTRIBUTES);
        // The destination is a good path, so the failure can come just from the source.
        EXPECT_EQ(files.CopyFileA("Dazuvuz.exe", "C:\\copy.exe", 0), 0);
        EXPECT_FALSE(fs::exists(home / "copy.exe"));
        // Paths that name their drive still work.
        EXPECT_EQ(*files.HostPathOf("C:\\dl"), home / "dl");
        EXPECT_EQ(*files.HostPathOf("~/dl"), home / "dl");
        // The same object answers for the new folder, so the current directory is looked up again
        // at each call, and success clears the folder reported before.
        fs::current_path(home / "Setup");
        EXPECT_EQ(files.GetCurrentDirectoryA(200, buffer), 8u);
        EXPECT_EQ(files.UnnamableFolder(), "");
    }
    fs::remove_all(outsideHome);
}

TEST_F(HostFilesTest, AnAutostartFolderWhoseNameHoldsABackslashIsNeitherMadeNorUsed) {
    HostFiles files(home);
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because the text getenv points to may change or go away with the next
    // setenv.
    const std::string kept = previous ? previous : "";
    // The folder that cfg\x would name if the backslash were read as a separator, ready to be
    // picked by mistake.
    fs::create_directories(home / "cfg" / "x" / "autostart");
    setenv("XDG_CONFIG_HOME", (home / "cfg\\x").c_str(), 1);
    EXPECT_EQ(files.GetAutostartFolder(), "");
    EXPECT_EQ(files.UnnamableFolder(), (home / "cfg\\x" / "autostart").string());
    EXPECT_FALSE(fs::exists(home / "cfg\\x")) << "not made";
    setenv("XDG_CONFIG_HOME", (home / "cfg").c_str(), 1);
    EXPECT_EQ(files.GetAutostartFolder(), "C:\\cfg\\autostart");
    EXPECT_EQ(files.UnnamableFolder(), "");
    if (previous)
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST_F(HostFilesTest, AUsersHomeIsTheirsOrNoFolder) {
    HostFiles files(home);
    const passwd* root = getpwnam("root");
    ASSERT_NE(root, nullptr);
    // Holds where root's home is /root: it lies outside the temporary home, so it is spelled with
    // Z:.
    EXPECT_EQ(files.FullPathName("~root"), "Z:\\root");
    EXPECT_EQ(*files.HostPathOf("~root/x"), fs::path(root->pw_dir) / "x");
    // An unknown user gives no path, rather than a file of that name in the current folder.
    EXPECT_EQ(files.FullPathName("~no-such-user-here"), "");
    EXPECT_FALSE(files.HostPathOf("~no-such-user-here/x").has_value());
    EXPECT_EQ(files.FullPathName("C:"), "C:\\Setup");
    // Neither a nor b exists, so ".." is resolved in the text alone, without asking the disk.
    EXPECT_EQ(files.FullPathName("~/a/../b"), "C:\\b");
}

TEST_F(HostFilesTest, AttributesAndDirectories) {
    HostFiles files(home);
    EXPECT_EQ(files.CreateDirectoryA("C:\\Apps"), 1);
    EXPECT_EQ(files.CreateDirectoryA("C:\\Apps"), 0) << "exists already";
    EXPECT_EQ(files.CreateDirectoryA("C:\\none\\x"), 0) << "parent missing";
    EXPECT_TRUE(files.GetFileAttributesA("C:\\Apps") & FILE_ATTRIBUTE_DIRECTORY);
    Write(home / ".hidden", "h");
    EXPECT_TRUE(files.GetFileAttributesA("C:\\.hidden") & FILE_ATTRIBUTE_HIDDEN);
    Write(home / "ro.txt", "r");
    ::chmod((home / "ro.txt").c_str(), 0444);
    // Compared whole, not by one bit: the read-only attribute stands alone here, without
    // FILE_ATTRIBUTE_NORMAL beside it.
    EXPECT_EQ(files.GetFileAttributesA("C:\\ro.txt"), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(files.SetFileAttributesA("C:\\ro.txt", FILE_ATTRIBUTE_NORMAL), 1);
    EXPECT_EQ(files.GetFileAttributesA("C:\\ro.txt"), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(HostFilesTest, CopyReplacesAndNeverLeavesHalfAFile) {
    HostFiles files(home);
    // Far larger than the 4096 bytes allowed further down, so the same source later fails partway
    // through its copy.
    Write(home / "Setup" / "Dazuvuz.exe", std::string(200000, 'p'));
    fs::create_directories(home / "Apps");
    Write(home / "Apps" / "Dazuvuz.exe", "old program");
    // The last argument decides about an existing target: 1 refuses, 0 replaces it.
    EXPECT_EQ(files.CopyFileA("C:\\Setup\\Dazuvuz.exe", "C:\\Apps\\Dazuvuz.exe", 1), 0) << "fail if exists";
    EXPECT_EQ(files.CopyFileA("Dazuvuz.exe", "C:\\Apps\\Dazuvuz.exe", 0), 1);
    EXPECT_EQ(Read(home / "Apps" / "Dazuvuz.exe"), std::string(200000, 'p'));

    Write(home / "Apps" / "Dazuvuz.exe", "old program");
    ::chmod((home / "Apps" / "Dazuvuz.exe").c_str(), 0444);
    EXPECT_EQ(files.CopyFileA("Dazuvuz.exe", "C:\\Apps\\Dazuvuz.exe", 0), 0) << "read-only is not replaced";
    ::chmod((home / "Apps" / "Dazuvuz.exe").c_str(), 0644);

    // A full disk: the copy fails and the old file stays whole, with no temporary left behind.
    int copied = -1;
    {
        // The limit holds for the whole process, so it is kept to this block and lifted before the
        // checks. The result is declared outside to outlive it.
        const FileSizeLimit fullDisk(4096);
        ASSERT_TRUE(fullDisk.Active());
        copied = files.CopyFileA("Dazuvuz.exe", "C:\\Apps\\Dazuvuz.exe", 0);
    }
    EXPECT_EQ(copied, 0);
    EXPECT_EQ(Read(home / "Apps" / "Dazuvuz.exe"), "old program");
    // One entry, the old program itself; a temporary left behind would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(home / "Apps"), fs::directory_iterator()), 1);

    fs::create_directories(home / "Apps" / "Readme.txt");
    Write(home / "Setup" / "Readme.txt", "manual");
    EXPECT_EQ(files.CopyFileA("Readme.txt", "C:\\Apps\\Readme.txt", 0), 0) << "a directory is in the way";
}

TEST_F(HostFilesTest, LinksAreNeverFollowedToChangeWhatTheyPointAt) {
    HostFiles files(home);
    char pattern[] = "/tmp/elsewhereXXXXXX";
    const fs::path elsewhere = mkdtemp(pattern);
    Write(elsewhere / "protected.txt", "not Setup's");
    ::chmod((elsewhere / "protected.txt").c_str(), 0444);
    fs::create_directories(home / "inst");
    fs::create_symlink(elsewhere / "protected.txt", home / "inst" / "Readme.txt");
    Write(home / "Setup" / "Readme.txt", "manual");

    // Reading follows the link, so the target's mode 0444 shows as read-only.
    EXPECT_EQ(files.GetFileAttributesA("C:\\inst\\Readme.txt"), FILE_ATTRIBUTE_READONLY)
        << "as the user sees it";
    // Its result is not checked; what counts is that the target's mode stays as it was.
    files.SetFileAttributesA("C:\\inst\\Readme.txt", FILE_ATTRIBUTE_NORMAL);
    struct stat info {};
    ASSERT_EQ(::stat((elsewhere / "protected.txt").c_str(), &info), 0);
    // The mask drops the file type from st_mode and leaves the permission bits.
    EXPECT_EQ(info.st_mode & 07777, 0444u) << "the link's target keeps its mode";

    // The target is read-only, yet the copy goes through: the link gives way to a new file, so the
    // target's mode is no obstacle as it is for a plain read-only file.
    EXPECT_EQ(files.CopyFileA("Readme.txt", "C:\\inst\\Readme.txt", 0), 1);
    EXPECT_FALSE(fs::is_symlink(home / "inst" / "Readme.txt")) << "the copy replaces the link itself";
    EXPECT_EQ(Read(home / "inst" / "Readme.txt"), "manual");
    EXPECT_EQ(Read(elsewhere / "protected.txt"), "not Setup's");
    fs::permissions(elsewhere / "protected.txt", fs::perms(0644));
    fs::remove_all(elsewhere);
}

TEST_F(HostFilesTest, ADrivesRootIsNeverCreated) {
    HostFiles files(home / "missing-home");
    EXPECT_EQ(files.CreateDirectoryA("C:\\"), 0);
    EXPECT_EQ(files.CreateDirectoryA("~"), 0);
    EXPECT_EQ(files.CreateDirectoryA("Z:\\"), 0);
    EXPECT_FALSE(fs::exists(home / "missing-home"));
}

TEST_F(HostFilesTest, ACopyKilledHalfwayIsClearedAtTheNextCopyIntoThatFolder) {
    HostFiles files(home);
    Write(home / "Setup" / "Dazuvuz.exe", "program");
    fs::create_directories(home / "inst");
    struct Row {
        const char* name;
        bool survives;
    };
    // A leftover is known by a dot, the name of the file now being written, ".partial-" and a
    // suffix. The other rows each miss one part, so they must survive.
    const Row rows[] = {
        {".Dazuvuz.exe.partial-a1B2c3", false}, // a copy of ours, killed
        {".Dazuvuz.exe.a1B2c3", true},          // not our name shape
        {"Dazuvuz.exe.backup", true},
        {".Readme.txt.partial-a1B2c3", true}, // belongs to the other file's copy
    };
    // Killed a moment ago: Setup is run again at once.
    for (const Row& row : rows)
        Write(home / "inst" / row.name, "half");
    EXPECT_EQ(files.CopyFileA("Dazuvuz.exe", "C:\\inst\\Dazuvuz.exe", 0), 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fs::exists(home / "inst" / row.name), row.survives);
    }
    // The same for the desktop entry written beside an autostart copy.
    Write(home / "inst" / ".Dazuvuz.desktop.partial-a1B2c3", "half");
    // Writing text clears leftovers by the same rule, matched against the name it writes.
    EXPECT_EQ(files.WriteTextFile("C:\\inst\\Dazuvuz.desktop", "entry"), 1);
    EXPECT_FALSE(fs::exists(home / "inst" / ".Dazuvuz.desktop.partial-a1B2c3"));
}

TEST_F(HostFilesTest, AutostartFolderIsTheDesktopsAndIsMadeWhenMissing) {
    HostFiles files(home);
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = previous ? previous : "";
    // Without the variable the folder falls back to .config below home, which does not exist yet.
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(files.GetAutostartFolder(), "C:\\.config\\autostart");
    EXPECT_TRUE(fs::is_directory(home / ".config" / "autostart"));
    setenv("XDG_CONFIG_HOME", (home / "cfg").c_str(), 1);
    EXPECT_EQ(files.GetAutostartFolder(), "C:\\cfg\\autostart");
    // A plain file cannot hold a folder, so autostart cannot be made below it and the answer is
    // empty.
    Write(home / "blocked", "a file where the folder would be");
    setenv("XDG_CONFIG_HOME", (home / "blocked").c_str(), 1);
    EXPECT_EQ(files.GetAutostartFolder(), "") << "no folder that can be used";
    // Goes to the folder made two steps earlier; the variable still names the blocked place, but a
    // full path does not depend on it.
    EXPECT_EQ(files.WriteTextFile("C:\\cfg\\autostart\\x.desktop", "entry"), 1);
    EXPECT_EQ(Read(home / "cfg" / "autostart" / "x.desktop"), "entry");
    ::chmod((home / "cfg" / "autostart" / "x.desktop").c_str(), 0444);
    EXPECT_EQ(files.WriteTextFile("C:\\cfg\\autostart\\x.desktop", "other"), 0) << "read-only is kept";
    EXPECT_EQ(Read(home / "cfg" / "autostart" / "x.desktop"), "entry");
    EXPECT_EQ(files.HostPathName("C:\\cfg\\autostart\\x.desktop"),
              (home / "cfg" / "autostart" / "x.desktop").string());
    if (previous)
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

// Only a regular file is copied. Opening a FIFO for reading waits for a writer, for good when
// none comes: the copy must fail at once instead, for every source that is no regular file,
// also when a link leads to it, while a regular file reached by a link is still copied.
TEST_F(HostFilesTest, ASourceThatIsNoRegularFileFailsAtOnce) {
    HostFiles files(home);
    fs::create_directories(home / "inst");
    ASSERT_EQ(::mkfifo((home / "Setup" / "fifo.exe").c_str(), 0644), 0);
    fs::create_directories(home / "Setup" / "folder.exe");
    fs::create_symlink("/dev/zero", home / "Setup" / "zero.exe");
    Write(home / "Setup" / "real.exe", "program");
    fs::create_symlink("real.exe", home / "Setup" / "link.exe");
    struct Row {
        const char* source;
        int expectCopied;
    };
    const Row rows[] = {
        {"fifo.exe", 0}, {"folder.exe", 0}, {"zero.exe", 0}, {"Z:\\dev\\zero", 0}, {"link.exe", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        const auto started = std::chrono::steady_clock::now();
        auto copy = std::async(std::launch::async,
                               [&] { return files.CopyFileA(row.source, "C:\\inst\\Dazuvuz.exe", 0); });
        const bool ended = copy.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
        if (!ended) {
            // Lets a copy that waits on the FIFO go on, so that the test itself ends.
            const int writer = ::open((home / "Setup" / "fifo.exe").c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        const int copied = copy.get();
        EXPECT_TRUE(ended) << "the copy waited";
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
        EXPECT_EQ(copied, row.expectCopied);
        EXPECT_EQ(fs::exists(home / "inst" / "Dazuvuz.exe"), row.expectCopied == 1);
        EXPECT_EQ(std::distance(fs::directory_iterator(home / "inst"), fs::directory_iterator()),
                  row.expectCopied)
            << "no temporary left";
    }
    EXPECT_EQ(Read(home / "inst" / "Dazuvuz.exe"), "program");
}

// Root with another user's home: every call that makes or changes something refuses a folder of
// that user's and that user's link on the way, and leaves both as they are; the same calls work
// in root's own folder.
TEST_F(HostFilesTest, NothingIsMadeOrWrittenInAnotherUsersPlace) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give folders to another user";
    constexpr uid_t kOtherUser = 65534;
    const fs::path others = home / "others";
    const fs::path rootsOwn = home / "own";
    fs::create_directories(others);
    fs::create_directories(rootsOwn);
    ASSERT_EQ(::chown(others.c_str(), kOtherUser, kOtherUser), 0);
    fs::create_directory_symlink(rootsOwn, home / "link");
    ASSERT_EQ(::lchown((home / "link").c_str(), kOtherUser, kOtherUser), 0);
    Write(home / "Setup" / "Dazuvuz.exe", "program");
    Write(others / "Readme.txt", "theirs");
    ::chmod((others / "Readme.txt").c_str(), 0444);
    HostFiles files(home);
    struct Row {
        const char* folder;
        int expectDone;
        std::string expectPlace; // what AnotherUsersPlaceOn names
    };
    const std::string otherName = UserName(kOtherUser);
    const Row rows[] = {
        {"C:\\others", 0, "folder " + others.string() + " " + otherName + " root"},
        {"C:\\link", 0, "link " + (home / "link").string() + " " + otherName + " root"},
        {"C:\\own", 1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.folder);
        const std::string folder = row.folder;
        const auto place = files.AnotherUsersPlaceOn(folder + "\\new");
        const char* kinds[] = {"folder", "link", "file"};
        EXPECT_EQ(place ? std::string(kinds[static_cast<int>(place->kind)]) + " " + place->hostPath + " " +
                              place->owner + " " + place->user
                        : "",
                  row.expectPlace);
        EXPECT_EQ(files.CreateDirectoryA(folder + "\\new"), row.expectDone);
        EXPECT_EQ(files.CopyFileA("Dazuvuz.exe", folder + "\\Dazuvuz.exe", 0), row.expectDone);
        EXPECT_EQ(files.WriteTextFile(folder + "\\Dazuvuz.desktop", "entry"), row.expectDone);
    }
    EXPECT_EQ(files.SetFileAttributesA("C:\\others\\Readme.txt", FILE_ATTRIBUTE_NORMAL), 0);
    EXPECT_EQ(files.GetFileAttributesA("C:\\others\\Readme.txt"), FILE_ATTRIBUTE_READONLY) << "mode kept";
    EXPECT_EQ(std::distance(fs::directory_iterator(others), fs::directory_iterator()), 1) << "only theirs";
    EXPECT_EQ(std::distance(fs::directory_iterator(rootsOwn), fs::directory_iterator()), 3)
        << "root's own installation only, made in its own name";

    // The autostart folder below that user's home is neither made nor given.
    ASSERT_EQ(::chown(home.c_str(), kOtherUser, kOtherUser), 0);
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = previous ? previous : "";
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(files.GetAutostartFolder(), "");
    const auto refused = files.AutostartFolderOfAnotherUser();
    EXPECT_EQ(refused ? refused->hostPath + " " + refused->owner : "", home.string() + " " + otherName);
    EXPECT_FALSE(fs::exists(home / ".config"));
    ASSERT_EQ(::chown(home.c_str(), 0, 0), 0);
    EXPECT_EQ(files.GetAutostartFolder(), "C:\\.config\\autostart");
    EXPECT_FALSE(files.AutostartFolderOfAnotherUser().has_value());
    if (previous)
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
}
