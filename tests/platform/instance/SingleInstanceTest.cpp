#include "ManyStartsAtOnce.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <poll.h>
#include <pwd.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// OrdinaryUser is uid and gid 65534, entered through setpriv; ThisUser is whoever runs the tests,
// root included.
enum class As { ThisUser, OrdinaryUser };

// Changing the uid takes root, and setpriv is what changes it before the helper runs, so both are
// needed.
bool CanActAsAnotherUser() {
    return ::geteuid() == 0 && fs::exists("/usr/bin/setpriv");
}

// Starts of the helper program over stores in one folder, with a runtime folder of their own
// and no launcher's tokens unless a test gives them.
struct Starts {
    // Must stay the first member: runtime and helper are built from its path, and as the first it
    // is also destroyed last, after the processes that work in it.
    TemporaryFolder folder;
    fs::path runtime = folder.path / "runtime";
    fs::path helper = folder.path / "instance_helper";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    As user = As::ThisUser;
    // Held by pointer so that the reference Start returns stays valid when later starts make the
    // vector grow.
    std::vector<std::unique_ptr<QProcess>> processes;

    explicit Starts(As user = As::ThisUser) : user(user) {
        // Copied where an ordinary user may run it, whatever folder the build is in.
        fs::copy_file(INSTANCE_HELPER, helper);
        fs::permissions(helper, fs::perms(0755));
        fs::create_directory(runtime);
        fs::permissions(runtime, fs::perms(0700));
        // Comes after the copy and the runtime folder are made, so that both change hands along
        // with the folder. What a test adds later belongs to the user running the tests until it
        // calls Own itself.
        if (user == As::OrdinaryUser)
            Own(folder.path);
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
        // A token inherited from the session that runs the tests would turn up in the printed
        // line, where the "no launcher" row expects both fields empty.
        environment.remove("DESKTOP_STARTUP_ID");
        environment.remove("XDG_ACTIVATION_TOKEN");
    }

    // Hands path and everything in it to the ordinary user, without following links.
    static void Own(const fs::path& path) {
        EXPECT_EQ(::lchown(path.c_str(), 65534, 65534), 0);
        // symlink_status keeps a link to a folder from counting as a folder, and the iterator does
        // not enter linked folders by default, so nothing outside path changes its owner.
        if (fs::is_directory(fs::symlink_status(path))) {
            for (const auto& entry : fs::recursive_directory_iterator(path))
                EXPECT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0);
        }
    }

    fs::path Store(const std::string& name = "Dazuvuz.conf") const { return folder.path / name; }

    QProcess& Start(const fs::path& store, const QProcessEnvironment& extra = {}) {
        processes.push_back(std::make_unique<QProcess>());
        QProcess& process = *processes.back();
        QProcessEnvironment env = environment;
        for (const QString& key : extra.keys())
            env.insert(key, extra.value(key));
        process.setProcessEnvironment(env);
        // A session of its own, so that nothing sent to the suite's process group (kill(0, ...),
        // the kernel's SIGCONT to a group that is orphaned) reaches a copy that a test stopped.
        process.setChildProcessModifier([] { ::setsid(); });
        const QString storeArgument = QString::fromStdString(store.string());
        const QString program = QString::fromStdString(helper.string());
        if (user == As::OrdinaryUser)
            process.start("/usr/bin/setpriv",
                          {"--reuid=65534", "--regid=65534", "--clear-groups", program, storeArgument});
        else
            process.start(program, {storeArgument});
        EXPECT_TRUE(process.waitForStarted(5000));
        return process;
    }

    // Waits until the process printed line (or ended).
    static bool Said(QProcess& process, const QByteArray& line) {
        // Reading takes the output out of the process, so whatever arrived along with the awaited
        // line is gone for the next call; ask for lines in the order they are printed. The 5
        // seconds begin anew with each piece of output.
        QByteArray output;
        // The newline is part of the search so that an empty last field does not match a filled
        // one: "wayland=" must not be found in "wayland=forged".
        while (!output.contains(line + '\n')) {
            if (!process.waitForReadyRead(5000))
                return false;
            output += process.readAllStandardOutput();
        }
        return true;
    }

    // The exit code of a later start, which hands over and ends (-1 when it did not end).
    int LaterStart(const fs::path& store, const QProcessEnvironment& extra = {}) {
        QProcess& later = Start(store, extra);
        // The exit code means something only once the process has ended. No return in the helper
        // gives -1, so a start that hangs fails the comparison instead of passing for an answer.
        return later.waitForFinished(10000) ? later.exitCode() : -1;
    }

    // The sockets the running copies listen on, wherever they are.
    std::vector<fs::path> Sockets() const {
        // Searches the whole folder instead of the expected place, so that a socket put elsewhere
        // is found and fails the comparison of its parent folder.
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path)) {
            if (entry.is_socket())
                found.push_back(entry.path());
        }
        return found;
    }

    ~Starts() {
        for (auto& process : processes) {
            // Only a process still there is signalled, by its own id: a QProcess whose process
            // has ended says 0, and kill(0, ...) would reach every process of this one's group.
            const auto pid = static_cast<pid_t>(process->processId());
            if (pid <= 0)
                continue;
            ::kill(pid, SIGCONT);
            process->kill();
            process->waitForFinished(5000);
        }
    }
};

// These two must match what the helper's main returns after ActivateRunningCopy: 3 when it
// succeeded, 4 when it did not.
constexpr int kHandedOver = 3;
constexpr int kNotAnswered = 4;

// A connection to the socket at path that says nothing; -1 when it could not be made.
int IdleConnection(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path holds 108 bytes on Linux and snprintf cuts a longer path, so this suits sockets at
    // short paths.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    // Non-blocking, so that connect fails at once when the listener's queue is full. The loop that
    // fills a stopped copy's queue relies on this to end.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the process is stopped (state T in /proc) within the time.
bool StoppedWithin(pid_t pid, int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    do {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t afterName = line.rfind(')');
        if (afterName != std::string::npos && line.compare(afterName, 3, ") T") == 0)
            return true;
        QThread::msleep(10);
    } while (waited.elapsed() < milliseconds);
    return false;
}

// Whether the other end closed fd within the time.
bool ClosedByOtherEnd(int fd, int milliseconds) {
    pollfd watched{fd, POLLIN, 0};
    char byte = 0;
    // A closed peer makes fd readable with recv returning 0. A byte received gives 1 and a
    // time-out makes poll return 0, so both count as not closed.
    return ::poll(&watched, 1, milliseconds) == 1 && ::recv(fd, &byte, 1, 0) == 0;
}
} // namespace

TEST(SingleInstance, ASecondStartBringsTheFirstToTheFrontWithItsLauncherTokensAndEnds) {
    struct Row {
        const char* name;
        QString startupId, activationToken;
        QByteArray said;
    };
    // The last token holds a space, and such a value is dropped whole instead of being cut at the
    // space: the running copy prints an empty wayland field, neither x nor forged.
    const Row rows[] = {
        {"no launcher", "", "", "activated x11= wayland="},
        {"X11 launcher", "kicker-12-host_TIME3150", "", "activated x11=kicker-12-host_TIME3150 wayland="},
        {"Wayland launcher", "", "7f3e-19", "activated x11= wayland=7f3e-19"},
        {"a token that would forge a second field", "", "x wayland=forged", "activated x11= wayland="},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Starts starts;
        QProcess& first = starts.Start(starts.Store());
        ASSERT_TRUE(Starts::Said(first, "first"));
        QProcessEnvironment launch;
        // An empty string in a row leaves the variable unset instead of setting it to nothing.
        if (!row.startupId.isEmpty())
            launch.insert("DESKTOP_STARTUP_ID", row.startupId);
        if (!row.activationToken.isEmpty())
            launch.insert("XDG_ACTIVATION_TOKEN", row.activationToken);
        EXPECT_EQ(starts.LaterStart(starts.Store(), launch), kHandedOver);
        EXPECT_TRUE(Starts::Said(first, row.said));
    }
}

TEST(SingleInstance, TheLockOfAKilledCopyDoesNotBlockTheNextStart) {
    Starts starts;
    QProcess& killed = starts.Start(starts.Store());
    ASSERT_TRUE(Starts::Said(killed, "first"));
    // kill sends SIGKILL, which gives the copy no chance to tidy up, so the next start meets what
    // it left behind.
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished(5000));
    // The file outlives its owner, so its presence alone cannot mean that a copy is running.
    EXPECT_TRUE(fs::exists(starts.Store("Dazuvuz.conf.lock")));

    QProcess& next = starts.Start(starts.Store());
    EXPECT_TRUE(Starts::Said(next, "first"));
    EXPECT_EQ(starts.LaterStart(starts.Store()), kHandedOver)
        << "the new copy listens where the killed one did";
}

TEST(SingleInstance, ACopyOnAnotherStoreRunsBeside) {
    Starts starts;
    QProcess& reminder = starts.Start(starts.Store());
    ASSERT_TRUE(Starts::Said(reminder, "first"));
    // The same folder and the same runtime folder, with only the store's file name changed: a lock
    // that covered the whole folder would turn this start into a later one.
    QProcess& renamed = starts.Start(starts.Store("Dazuvuz2.conf"));
    EXPECT_TRUE(Starts::Said(renamed, "first"));
    EXPECT_EQ(reminder.state(), QProcess::Running);
}

// A lock file that may only be read still locks; a link in its place is never followed, and
// a start that cannot lock says so instead of running as one more writer.
TEST(SingleInstance, OddLockFilesStillKeepASecondCopyOut) {
    for (const As user : {As::ThisUser, As::OrdinaryUser}) {
        if (user == As::OrdinaryUser && !CanActAsAnotherUser())
            continue;
        SCOPED_TRACE(user == As::ThisUser ? "this user" : "an ordinary user");
        // Nothing is written into a lock file that is not this user's alone, and nothing in its
        // place keeps a start waiting.
        struct Row {
            const char* name;
            std::function<void(Starts& starts, const fs::path& lock, const fs::path& precious)> make;
            const char* firstSays = "first";
            bool handsOver = true;          // a later start reaches the first
            bool lockHoldsPrecious = false; // a regular file in the lock's place: the precious bytes
        };
        const auto otherUser = [user](const fs::path& path) {
            // Root's file for the ordinary user, the ordinary user's for root.
            if (user == As::ThisUser && ::geteuid() == 0) {
                EXPECT_EQ(::lchown(path.c_str(), 65534, 65534), 0);
            }
        };
        const Row rows[] = {
            {.name = "a read-only lock file",
             .make =
                 [](Starts&, const fs::path& lock, const fs::path&) {
                     { std::ofstream(lock) << "1\n"; }
                     Starts::Own(lock);
                     fs::permissions(lock, fs::perms(0444));
                 }},
            {.name = "a folder in the lock file's place",
             .make =
                 [](Starts&, const fs::path& lock, const fs::path&) {
                     fs::create_directory(lock);
                     Starts::Own(lock);
                 }},
            {.name = "a hard link to a file kept elsewhere",
             .make = [](Starts&, const fs::path& lock,
                        const fs::path& precious) { fs::create_hard_link(precious, lock); },
             .lockHoldsPrecious = true},
            {.name = "another user's file that anyone may write",
             .make =
                 [&](Starts&, const fs::path& lock, const fs::path& precious) {
                     fs::copy_file(precious, lock);
                     fs::permissions(lock, fs::perms(0666));
                     otherUser(lock);
                 },
             .lockHoldsPrecious = true},
            {.name = "another user's pipe",
             .make =
                 [&](Starts&, const fs::path& lock, const fs::path&) {
                     ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0);
                     otherUser(lock);
                 }},
            // A start that cannot lock says so instead of running as one more writer.
            {.name = "a link in the lock file's place",
             .make =
                 [](Starts& starts, const fs::path& lock, const fs::path& precious) {
                     fs::create_symlink(precious, lock);
                     Starts::Own(starts.folder.path);
                 },
             .firstSays = "unlocked",
             .handsOver = false},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            if (user == As::ThisUser && ::geteuid() != 0 && std::string(row.name).starts_with("another"))
                continue;
            Starts starts(user);
            const fs::path precious = starts.folder.path / "precious.txt";
            { std::ofstream(precious) << "precious\n"; }
            if (user == As::OrdinaryUser)
                Starts::Own(precious);
            row.make(starts, starts.Store("Dazuvuz.conf.lock"), precious);
            QProcess& first = starts.Start(starts.Store());
            ASSERT_TRUE(Starts::Said(first, row.firstSays));
            if (row.handsOver) {
                EXPECT_EQ(starts.LaterStart(starts.Store()), kHandedOver);
            }
            std::ifstream kept(precious);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "precious\n");
            if (row.lockHoldsPrecious &&
                fs::is_regular_file(fs::symlink_status(starts.Store("Dazuvuz.conf.lock")))) {
                std::ifstream lock(starts.Store("Dazuvuz.conf.lock"));
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lock), {}), "precious\n");
            }
        }
    }
}

// The socket goes where only this user may write, and is found there under any path length.
TEST(SingleInstance, TheSocketIsNeverInASharedFolderAndAnyPathLengthWorks) {
    for (const bool folderMadeByTheStart : {false, true}) {
        SCOPED_TRACE("no runtime folder, and another user took the shared folder's runtime folder first");
        SCOPED_TRACE(folderMadeByTheStart ? "the store's folder made by the first start"
                                          : "the store's folder there");
        Starts starts;
        const fs::path shared = starts.folder.path / "shared";
        // This is the folder Qt falls back to in the temporary folder when XDG_RUNTIME_DIR is
        // unset. TMPDIR below moves that temporary folder into shared, so the fallback leads
        // straight to the taken one.
        const fs::path taken = shared / ("runtime-" + std::string(::getpwuid(::getuid())->pw_name));
        fs::create_directories(taken);
        // Mode 1777, as /tmp usually has: anyone may add entries, but not remove those of others.
        fs::permissions(shared, fs::perms(0777) | fs::perms::sticky_bit);
        fs::permissions(taken, fs::perms(0700));
        ASSERT_EQ(::lchown(taken.c_str(), 65534, 65534), 0);
        starts.environment.remove("XDG_RUNTIME_DIR");
        starts.environment.insert("TMPDIR", QString::fromStdString(shared.string()));
        // In the second round the config folder does not exist yet, so the first start has to make
        // it before a socket can go beside the store.
        const fs::path store =
            folderMadeByTheStart ? starts.folder.path / "config" / "Dazuvuz.conf" : starts.Store();
        QProcess& first = starts.Start(store);
        ASSERT_TRUE(Starts::Said(first, "first"));
        const std::vector<fs::path> sockets = starts.Sockets();
        ASSERT_EQ(sockets.size(), 1u);
        EXPECT_EQ(sockets[0].parent_path(), store.parent_path()) << "beside the store";
        struct stat socketStatus {};
        ASSERT_EQ(::lstat(sockets[0].c_str(), &socketStatus), 0);
        // 077 selects the bits of group and others: 0700 leaves 0, while 0755 would leave 055 and
        // fail.
        EXPECT_EQ(socketStatus.st_mode & 077, 0u) << "made for the user alone";
        EXPECT_EQ(starts.LaterStart(store), kHandedOver);
    }
    {
        SCOPED_TRACE("a runtime folder whose path is too long for a socket address");
        Starts starts;
        fs::path runtime = starts.runtime;
        // Six names from a to f, each 30 characters and a separator, add 6 * 31 = 186 characters,
        // well over the 108 bytes a socket address holds on Linux.
        for (char name = 'a'; name < 'g'; ++name)
            runtime /= std::string(30, name);
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms(0700));
        starts.environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
        QProcess& first = starts.Start(starts.Store());
        ASSERT_TRUE(Starts::Said(first, "first"));
        const std::vector<fs::path> sockets = starts.Sockets();
        ASSERT_EQ(sockets.size(), 1u);
        EXPECT_EQ(sockets[0].parent_path(), runtime);
        EXPECT_EQ(starts.LaterStart(starts.Store()), kHandedOver);
    }
}

TEST(SingleInstance, ALaterStartTrustsNoOtherUsersSocketAndNeverWaitsLongerThanItsTime) {
    {
        SCOPED_TRACE("the socket belongs to another user");
        Starts starts;
        QProcess& first = starts.Start(starts.Store());
        ASSERT_TRUE(Starts::Said(first, "first"));
        const std::vector<fs::path> sockets = starts.Sockets();
        ASSERT_EQ(sockets.size(), 1u);
        ASSERT_EQ(::lchown(sockets[0].c_str(), 65534, 65534), 0);
        EXPECT_EQ(starts.LaterStart(starts.Store()), kNotAnswered);
        EXPECT_FALSE(first.waitForReadyRead(500)) << "the running copy was not asked";
    }
    {
        SCOPED_TRACE("the running copy is stopped and its queue is full");
        Starts starts;
        QProcess& first = starts.Start(starts.Store());
        ASSERT_TRUE(Starts::Said(first, "first"));
        const auto pid = static_cast<pid_t>(first.processId());
        ::kill(pid, SIGSTOP);
        // kill() returns before the copy has stopped; one still running empties its queue.
        ASSERT_TRUE(StoppedWithin(pid, 5000)) << "the running copy did not stop";
        std::vector<int> queued;
        for (int fd = 0; queued.size() < 64 && (fd = IdleConnection(starts.Sockets().at(0))) >= 0;)
            queued.push_back(fd);
        EXPECT_EQ(starts.LaterStart(starts.Store()), kNotAnswered);
        EXPECT_TRUE(StoppedWithin(pid, 0)) << "something continued the stopped copy";
        for (int fd : queued)
            ::close(fd);
    }
}

// Connections that never say a word are closed after a while and cannot use up the running
// copy's descriptors for good; it answers the next start all the same.
TEST(SingleInstance, AtMostEightPeersAreServedAtATime) {
    Starts starts;
    QProcess& first = starts.Start(starts.Store());
    ASSERT_TRUE(Starts::Said(first, "first"));
    std::vector<int> peers;
    // Eight take the places and the ninth is one too many. Its connect succeeds all the same,
    // because the kernel completes it before the running copy accepts it, so the refusal shows as
    // a close.
    for (int i = 0; i < 9; ++i)
        peers.push_back(IdleConnection(starts.Sockets().at(0)));
    ASSERT_EQ(std::count(peers.begin(), peers.end(), -1), 0);
    // Well before an idle peer is dropped, the ninth is closed on arrival.
    EXPECT_TRUE(ClosedByOtherEnd(peers.back(), 1000));
    for (int fd : peers)
        ::close(fd);
    // With the peers gone their places must be free again, as this start needs one.
    EXPECT_EQ(starts.LaterStart(starts.Store()), kHandedOver);
}

TEST(SingleInstance, IdleConnectionsAreDroppedAndTheRunningCopyStaysReachable) {
    Starts starts;
    QProcess& first = starts.Start(starts.Store());
    ASSERT_TRUE(Starts::Said(first, "first"));
    // Fewer descriptors than connections, so that accepting runs out of them.
    const QString limit = QString("prlimit --pid %1 --nofile=24:24").arg(first.processId());
    // The limit is lowered from outside once the copy has started, and the 24 include the
    // descriptors it already has open. If prlimit fails or is missing, the test ends here instead
    // of passing without the limit.
    ASSERT_EQ(std::system(limit.toLocal8Bit().constData()), 0);
    std::vector<int> idle;
    for (int i = 0; i < 40; ++i) {
        const int fd = IdleConnection(starts.Sockets().at(0));
        // Once the queue is full a connection may fail, which is expected here, so it is skipped.
        if (fd >= 0)
            idle.push_back(fd);
    }
    ASSERT_FALSE(idle.empty());
    // The 5 seconds must stay above the time an idle peer is granted, just as the 1 second in the
    // test of eight peers must stay below it.
    EXPECT_TRUE(ClosedByOtherEnd(idle.front(), 5000)) << "an idle connection is dropped";
    for (int fd : idle)
        ::close(fd);
    EXPECT_EQ(starts.LaterStart(starts.Store()), kHandedOver);
    EXPECT_EQ(first.state(), QProcess::Running);
}

namespace {
// Starts of the instance helper, each taking a while to start up before it answers.
class SlowHelperStarts final : public ManyStartsDriver {
public:
    QProcess& Start() override {
        QProcessEnvironment slow;
        slow.insert("INSTANCE_HELPER_STARTUP_MILLISECONDS", "1500");
        return starts.Start(starts.Store(), slow);
    }
    const std::vector<std::unique_ptr<QProcess>>& Processes() override { return starts.processes; }
    int HandedOverCode() override { return kHandedOver; }
    int PatienceMilliseconds() override { return 20000; }

private:
    Starts starts;
};
} // namespace

// The case shared with the reminder's own starts (ManyStartsAtOnce.h); the helper also says
// what the running copy heard.
TEST(SingleInstance, ManyStartsAtOnceRunOneCopyThatAnswersEveryOther) {
    SlowHelperStarts driver;
    const ManyStartsOutcome outcome = RunManyStartsAtOnce(driver, 20);
    ASSERT_NE(outcome.running, nullptr);
    QByteArray said = outcome.running->readAllStandardOutput();
    while (said.count("activated") < outcome.handedOver && outcome.running->waitForReadyRead(2000))
        said += outcome.running->readAllStandardOutput();
    EXPECT_TRUE(said.startsWith("first\n"));
    EXPECT_EQ(said.count("activated"), outcome.handedOver) << "each start that ended was heard";
}

// Takes the place of GoogleTest's ready-made main, so that a QCoreApplication exists while the
// tests use QProcess.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
