#include "SwayIpc.h"
#include "SwayScratchpad.h"
#include "SwaySession.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
// What a call may take beyond the exchange's own time on a loaded machine; sway's old client
// took a second and more for each of the shapes below, or never returned.
constexpr std::chrono::milliseconds kSlack = 650ms;
constexpr qint64 kWithinItsTime = std::chrono::milliseconds(kSwayExchangeTime + kSlack).count();

constexpr char kTitle[] = "Dazuvuz";

// sway's tree with one window of this process titled kTitle, in the scratchpad.
std::string TreeWithOurWindowPutAway() {
    return R"({"id":1,"name":"root","nodes":[{"id":2,"name":"__i3","nodes":[{"id":3,"name":"__i3_scratch",)"
           R"("nodes":[],"floating_nodes":[{"id":7,"pid":)" +
           std::to_string(::getpid()) + R"(,"name":")" + kTitle +
           R"(","nodes":[],"floating_nodes":[]}]}]}]})";
}

// Ordinary users other than this one for the servers and the asking.
constexpr uid_t kNobody = 65534;
constexpr uid_t kAnotherOrdinaryUser = 65533;

// A fake sway server (fake_sway) in a folder of its own, started as this user or as another
// (setpriv); SWAYSOCK names its socket while it lives.
struct FakeSway {
    TemporaryFolder folder{"fake-sway"};
    fs::path helper = folder.path / "fake_sway";
    fs::path socket = folder.path / "sway-ipc.sock";
    QProcess process;

    explicit FakeSway(const char* shape, uid_t user = ::getuid(), const std::string& tree = "{}") {
        fs::copy_file(FAKE_SWAY, helper);
        fs::permissions(helper, fs::perms(0755));
        const QStringList arguments{QString::fromStdString(socket.string()), shape,
                                    QString::fromStdString(tree)};
        if (user != ::getuid()) {
            EXPECT_EQ(::chown(folder.path.c_str(), user, user), 0);
            const QString id = QString::number(user);
            process.start("/usr/bin/setpriv", QStringList{"--reuid=" + id, "--regid=" + id, "--clear-groups",
                                                          QString::fromStdString(helper.string())} +
                                                  arguments);
        } else {
            process.start(QString::fromStdString(helper.string()), arguments);
        }
        EXPECT_TRUE(process.waitForReadyRead(5000)) << "the fake sway did not start";
        EXPECT_EQ(process.readLine(), "ready\n");
        ::setenv("SWAYSOCK", socket.c_str(), 1);
    }
    ~FakeSway() {
        ::unsetenv("SWAYSOCK");
        process.kill();
        process.waitForFinished();
    }
    FakeSway(const FakeSway&) = delete;
    FakeSway& operator=(const FakeSway&) = delete;

    // The messages it took so far, by type: "4" get_tree, "0" a command.
    std::string Asked() {
        process.waitForReadyRead(100);
        std::string types;
        for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
            if (line.startsWith("asked "))
                types += line.mid(6, 1).toStdString();
        return types;
    }
};

// The most address space the process has held (VmPeak), in kilobytes: room made for a reply
// counts whether or not it was ever written.
long PeakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    long kilobytes = 0;
    while (status >> word)
        if (word == "VmPeak:" && status >> kilobytes)
            break;
    return kilobytes;
}

constexpr int kAnswered = 10;
constexpr int kNotAnswered = 11;
constexpr int kTooLate = 12;

// Whether sway at socket answered a process of user, within its time (kAnswered, kNotAnswered
// or kTooLate), asked from a child process that has become that user.
int AnswerAsked(const fs::path& socket, uid_t user) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0 ||
            ::setresuid(user, user, user) != 0)
            ::_exit(1);
        QElapsedTimer clock;
        clock.start();
        const bool answered = AskSway(socket.string(), SwayMessage::GetTree, {}).has_value();
        ::_exit(clock.elapsed() >= kWithinItsTime ? kTooLate : answered ? kAnswered : kNotAnswered);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool CanActAsAnotherUser() {
    return ::geteuid() == 0 && fs::exists("/usr/bin/setpriv");
}
} // namespace

// Whatever listens at SWAYSOCK, one exchange ends within its time, and only a whole reply of
// a sane length is taken, without making room for more than came.
TEST(SwayIpc, EveryExchangeEndsWithinItsTime) {
    const std::string tree = TreeWithOurWindowPutAway();
    struct Row {
        const char* shape;
        bool answered;
    };
    for (const Row& row : {Row{"queue-full", false}, Row{"mute", false}, Row{"trickle", false},
                           Row{"huge", false}, Row{"flood", false}, Row{"answer", true}}) {
        SCOPED_TRACE(row.shape);
        FakeSway sway(row.shape, ::getuid(), tree);
        const long peakBefore = PeakKilobytes();
        QElapsedTimer clock;
        clock.start();
        const std::optional<std::string> reply = AskSway(sway.socket.string(), SwayMessage::GetTree, {});
        EXPECT_LT(clock.elapsed(), kWithinItsTime);
        EXPECT_LT(PeakKilobytes() - peakBefore, 64 * 1024) << "kilobytes of room made for a reply";
        ASSERT_EQ(reply.has_value(), row.answered);
        if (row.answered) {
            EXPECT_EQ(*reply, tree);
        }
    }
}

// A socket at SWAYSOCK that another user's process serves, or that another user made, is not
// sway's of this session: it is told nothing, and the call ends at once.
TEST(SwayIpc, AsksOnlyASwayOfThisUserOrRoot) {
    if (!CanActAsAnotherUser())
        GTEST_SKIP() << "needs root and setpriv to serve as another user";
    struct Row {
        const char* name;
        uid_t server;
        // The socket file handed to this uid after the server made it; -1 to leave it.
        int socketOwner;
    };
    const Row rows[] = {
        {"socket and server another user's", kNobody, -1},
        {"a socket of ours that another user's process serves", kNobody, static_cast<int>(::getuid())},
        {"our server's socket handed to another user", ::getuid(), static_cast<int>(kNobody)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeSway sway("answer", row.server, TreeWithOurWindowPutAway());
        if (row.socketOwner >= 0) {
            ASSERT_EQ(::lchown(sway.socket.c_str(), static_cast<uid_t>(row.socketOwner),
                               static_cast<gid_t>(row.socketOwner)),
                      0);
        }
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(AskSway(sway.socket.string(), SwayMessage::GetTree, {}));
        EXPECT_FALSE(RunSwayCommandOn(7, "move scratchpad"));
        EXPECT_LT(clock.elapsed(), kWithinItsTime);
        EXPECT_EQ(sway.Asked(), "");
    }
}

// The same for a program that an ordinary user runs: its own sway and root's are asked, another
// ordinary user's is not.
TEST(SwayIpc, AnOrdinaryUserAsksOnlyItsOwnSwayOrRoots) {
    if (!CanActAsAnotherUser())
        GTEST_SKIP() << "needs root and setpriv to serve and ask as other users";
    struct Row {
        const char* name;
        uid_t server;
        bool asked;
    };
    const Row rows[] = {
        {"its own", kNobody, true},
        {"root's", 0, true},
        {"another ordinary user's", kAnotherOrdinaryUser, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeSway sway("answer", row.server, "{}");
        // Open to every user, as only the process and the owner are to decide.
        ASSERT_EQ(::chmod(sway.socket.c_str(), 0777), 0);
        EXPECT_EQ(AnswerAsked(sway.socket, kNobody), row.asked ? kAnswered : kNotAnswered);
        EXPECT_EQ(sway.Asked(), row.asked ? "4" : "");
    }
}

// The questions of one event share one answer: a pop-up asks whether the main dialog is put
// away, brings it back and asks again; only the command, which changes the tree, and a later
// event ask sway anew.
TEST(SwayIpc, OneEventAsksForTheTreeOnce) {
    FakeSway sway("answer", ::getuid(), TreeWithOurWindowPutAway());
    QWidget window;
    window.setWindowTitle(kTitle);
    EXPECT_EQ(InSwayScratchpad(window), true);
    EXPECT_EQ(InSwayScratchpad(window), true);
    EXPECT_EQ(sway.Asked(), "4");
    EXPECT_TRUE(ShowFromSwayScratchpad(window));
    EXPECT_EQ(sway.Asked(), "0");
    EXPECT_EQ(InSwayScratchpad(window), true);
    EXPECT_EQ(InSwayScratchpad(window), true);
    EXPECT_EQ(sway.Asked(), "4");
    QCoreApplication::processEvents();
    EXPECT_EQ(InSwayScratchpad(window), true);
    EXPECT_EQ(sway.Asked(), "4");
}

// A sway that takes messages and never answers costs the program one exchange's time, not one
// each question: then the program goes by what it knows itself for a while.
TEST(SwayIpc, ASwayThatDoesNotAnswerIsWaitedForOnce) {
    FakeSway sway("mute");
    QWidget window;
    window.setWindowTitle(kTitle);
    QElapsedTimer clock;
    clock.start();
    for (int event = 0; event < 4; ++event) {
        EXPECT_EQ(InSwayScratchpad(window), std::nullopt);
        EXPECT_FALSE(ShowFromSwayScratchpad(window));
        EXPECT_FALSE(MoveToSwayScratchpad(window));
        QCoreApplication::processEvents();
    }
    EXPECT_LT(clock.elapsed(), kWithinItsTime);
    EXPECT_EQ(sway.Asked(), "4");
}
