#include "CDazuvuzApp.h"
#include "ModalUser.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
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

// The store follows the program file itself: a link to it (as the package's lower-case
// `dazuvuz`, also a link to that link) opens the store of the file it leads to, where a copy
// under another name keeps a store of its own.
TEST(StoreLocation, ALinkOpensTheStoreOfItsProgramAndARenamedCopyOneOfItsOwn) {
    struct Row {
        const char* name;
        fs::path started;
        std::string storeName;
    };
    const Row rows[] = {
        {"a link beside the program", "bin/dazuvuz", "Dazuvuz.conf"},
        {"a link elsewhere, to a link", "elsewhere/reminder", "Dazuvuz.conf"},
        {"the program itself", "bin/Dazuvuz.exe", "Dazuvuz.conf"},
        {"a renamed copy", "bin/dazuvuz-copy", "dazuvuz-copy.conf"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TemporaryFolder home;
        const fs::path bin = home.path / "bin";
        fs::create_directories(bin);
        fs::create_directories(home.path / "elsewhere");
        fs::copy_file(DAZUVUZ_EXE, bin / "Dazuvuz.exe");
        fs::permissions(bin / "Dazuvuz.exe", fs::perms(0755));
        fs::create_symlink("Dazuvuz.exe", bin / "dazuvuz");
        fs::create_symlink(bin / "dazuvuz", home.path / "elsewhere" / "reminder");
        fs::copy_file(DAZUVUZ_EXE, bin / "dazuvuz-copy");
        fs::permissions(bin / "dazuvuz-copy", fs::perms(0755));
        const fs::path runtime = home.path / "runtime";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms(0700));
        const fs::path config = home.path / "config";
        const fs::path expected = config / "Ruvello by Brannik" / row.storeName;
        EXPECT_TRUE(StartsAndSavesInto(home.path / row.started,
                                       {"HOME=" + home.path.string(), "XDG_CONFIG_HOME=" + config.string(),
                                        "XDG_RUNTIME_DIR=" + runtime.string(), "QT_QPA_PLATFORM=offscreen"},
                                       expected));
        EXPECT_EQ(StoresBelow(home.path), std::vector<fs::path>{expected}) << "one store, where expected";
    }
}

// Root started with another user's folders (sudo -E, su without -) says what is whose and ends:
// that user's store, its folder and its lock stay as they are, and no file of root's is left
// there. The way out it gives never leads back to root: a file of the user's in root's folder
// needs the folder given to that user first, and a third user's link is the folder owner's to
// replace.
TEST(StoreLocation, RootOnAnotherUsersStoreSaysWhatIsWhoseAndChangesNothing) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the config folder to another user";
    constexpr uid_t kNobody = 65534;
    const std::string head = "dazuvuz_ui_tests runs as the user root, but ";
    const std::string unchanged = " dazuvuz_ui_tests ends without changing anything.\n";
    struct Row {
        const char* name;
        // Makes what lies at the store's place, below config.
        void (*make)(const fs::path& config);
        // The box's text, from the config folder.
        std::string (*expected)(const fs::path& config, const std::string& head,
                                const std::string& unchanged);
    };
    const Row rows[] = {
        {"the config folder is the user's",
         [](const fs::path& config) { ASSERT_EQ(::chown(config.c_str(), kNobody, kNobody), 0); },
         [](const fs::path& config, const std::string& head, const std::string& unchanged) {
             return head + "the folder of its message data\n" + config.string() +
                    "\nbelongs to the user nobody." + unchanged + "Start it as nobody.";
         }},
        {"the user's store in a folder of root's",
         [](const fs::path& config) {
             const fs::path store = config / "Ruvello by Brannik" / "dazuvuz_ui_tests.conf";
             fs::create_directories(store.parent_path());
             std::ofstream(store) << "[Configuration]\n";
             ASSERT_EQ(::chown(store.c_str(), kNobody, kNobody), 0);
         },
         [](const fs::path& config, const std::string& head, const std::string& unchanged) {
             return head + "its message data\n" +
                    (config / "Ruvello by Brannik" / "dazuvuz_ui_tests.conf").string() +
                    "\nbelongs to the user nobody." + unchanged +
                    "The folder it is in is yours: give it to nobody (chown) and start it as nobody, or "
                    "move the file away to start without messages.";
         }},
        {"a third user's link in the user's folder",
         [](const fs::path& config) {
             ASSERT_EQ(::chown(config.c_str(), kNobody, kNobody), 0);
             const fs::path link = config / "Ruvello by Brannik";
             ASSERT_EQ(::symlink("/tmp", link.c_str()), 0);
             ASSERT_EQ(::lchown(link.c_str(), 4242, 4242), 0);
         },
         [](const fs::path& config, const std::string& head, const std::string& unchanged) {
             return head + "the link\n" + (config / "Ruvello by Brannik").string() +
                    "\non the way to its message data belongs to the user 4242." + unchanged +
                    "Start it as nobody.";
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TemporaryFolder home;
        // The store's place in Qt's test mode, as the program looks for it.
        const fs::path config = home.path / ".qttest" / "config";
        fs::create_directories(config);
        row.make(config);
        const auto before = [&config] {
            std::vector<std::string> names;
            for (const auto& entry : fs::recursive_directory_iterator(config))
                names.push_back(entry.path().string());
            return names;
        };
        const std::vector<std::string> made = before();
        const char* homeBefore = std::getenv("HOME");
        const std::string previousHome = homeBefore ? homeBefore : "";
        ::setenv("HOME", home.path.c_str(), 1);

        std::string text;
        std::string title;
        bool ended = false;
        CDazuvuzApp app;
        QTimer::singleShot(0, [&] {
            app.InitInstance();
            ended = true;
        });
        const bool answered = ActAsUser(
            [&](QWidget* open) {
                auto* box = qobject_cast<QMessageBox*>(open);
                if (!box)
                    return false;
                text = box->text().toStdString();
                title = box->windowTitle().toStdString();
                QTest::keyClick(box, Qt::Key_Return);
                return true;
            },
            [](QWidget* open) {
                if (open)
                    QTest::keyClick(open, Qt::Key_Escape);
            });
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
        ::setenv("HOME", previousHome.c_str(), 1);

        EXPECT_TRUE(answered) << "a box was shown";
        EXPECT_EQ(text, row.expected(config, head, unchanged));
        EXPECT_EQ(title, "dazuvuz_ui_tests");
        EXPECT_EQ(before(), made) << "no folder, store or lock made";
    }
}

// An ordinary user whose store root left behind (owned by root, in the user's folder) is told
// the same: the program neither locks nor replaces it.
TEST(StoreLocation, AnOrdinaryUsersStartLeavesAStoreOfRootsAsItIs) {
    if (::geteuid() != 0 || !fs::exists("/usr/bin/setpriv"))
        GTEST_SKIP() << "needs root and setpriv to act as another user";
    TemporaryFolder home;
    const fs::path program = home.path / "Dazuvuz.exe";
    fs::copy_file(DAZUVUZ_EXE, program);
    fs::permissions(program, fs::perms(0755));
    const fs::path user = home.path / "user";
    const fs::path folder = user / "config" / "Ruvello by Brannik";
    const fs::path runtime = home.path / "runtime";
    fs::create_directories(folder);
    fs::create_directories(runtime);
    for (const fs::path& own : {user, user / "config", folder, runtime})
        ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
    fs::permissions(runtime, fs::perms(0700));
    const fs::path store = folder / "Dazuvuz.conf";
    const std::string sound = "[Configuration]\nActivated%20messages=1\nNumber%20of%20messages=0\n"
                              "Show%20minimized=0\nShow%20warnings=1\nTooltips=1\n";
    std::ofstream(store) << sound;
    fs::permissions(store, fs::perms(0644));

    std::vector<std::string> environment = {
        "HOME=" + user.string(), "XDG_CONFIG_HOME=" + (user / "config").string(),
        "XDG_RUNTIME_DIR=" + runtime.string(), "QT_QPA_PLATFORM=offscreen"};
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string setpriv = "/usr/bin/setpriv";
    std::string uid = "--reuid=65534";
    std::string gid = "--regid=65534";
    std::string groups = "--clear-groups";
    std::string path = program.string();
    char* argv[] = {setpriv.data(), uid.data(), gid.data(), groups.data(), path.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, setpriv.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    // A start that takes its store locks it at once; this one must not, however long it waits.
    const fs::path lock = store.string() + ".lock";
    for (int wait = 0; wait < 60 && !fs::exists(lock); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const bool stillThere = ::waitpid(pid, nullptr, WNOHANG) == 0;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    EXPECT_TRUE(stillThere) << "it waits in its box";
    EXPECT_FALSE(fs::exists(lock));
    std::ifstream kept(store);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), sound);
    struct stat info {};
    ASSERT_EQ(::stat(store.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "nothing beside it";
}
