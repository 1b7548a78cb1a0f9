#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace {
// Real starts of the reminder program over a private config folder.
struct Reminder {
    QTemporaryDir home;
    QString store = home.filePath(QStringLiteral("config/Ruvello by Brannik/Dazuvuz.conf"));
    std::vector<std::unique_ptr<QProcess>> starts;
    QProcessEnvironment environment = [this] {
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        variables.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
        variables.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
        return variables;
    }();

    QProcess& Start() {
        starts.push_back(std::make_unique<QProcess>());
        QProcess& process = *starts.back();
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(DAZUVUZ_EXE), {});
        EXPECT_TRUE(process.waitForStarted(5000));
        return process;
    }

    // The process that holds the lock, as the lock file names it.
    qint64 LockHolder() const {
        QFile lock(store + QStringLiteral(".lock"));
        return lock.open(QIODevice::ReadOnly) ? lock.readLine().trimmed().toLongLong() : -1;
    }

    ~Reminder() {
        for (auto& process : starts) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
};
} // namespace

TEST(OneCopyPerStore, ASecondStartEndsAtOnceWithoutTouchingTheStore) {
    Reminder reminder;
    QProcess& running = reminder.Start();
    // The first start of all writes the default options.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(reminder.store); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reminder.LockHolder() == running.processId(); }, 10000));
    QFile file(reminder.store);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    const QDateTime writtenBefore = QFileInfo(reminder.store).lastModified();

    QProcess& second = reminder.Start();
    ASSERT_TRUE(second.waitForFinished(10000)) << "the second start must end by itself";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(running.state(), QProcess::Running);
    file.seek(0);
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QFileInfo(reminder.store).lastModified(), writtenBefore);

    // A killed copy's lock does not keep the program from starting again.
    running.kill();
    ASSERT_TRUE(running.waitForFinished(5000));
    QProcess& next = reminder.Start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return reminder.LockHolder() == next.processId(); }, 10000));
    EXPECT_EQ(next.state(), QProcess::Running);
}

// A later start that cannot reach the running copy shows a box, which waits for the user (here,
// for ever): each later start must end by itself.
TEST(OneCopyPerStore, ALaterStartReachesTheRunningCopyWithoutAPrivateRuntimeFolder) {
    Reminder reminder;
    // No runtime folder of the user's own: another user took the shared one's place first. The
    // first start of all makes the store's folder.
    reminder.environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString shared = reminder.home.filePath(QStringLiteral("shared"));
    const QString taken =
        shared + QStringLiteral("/runtime-") + QString::fromLocal8Bit(::getpwuid(::getuid())->pw_name);
    ASSERT_TRUE(QDir().mkpath(taken));
    reminder.environment.insert(QStringLiteral("TMPDIR"), shared);
    ASSERT_EQ(::chown(taken.toLocal8Bit().constData(), 65534, 65534), 0) << "needs root";
    ASSERT_FALSE(QFile::exists(QFileInfo(reminder.store).path()));
    QProcess& running = reminder.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reminder.LockHolder() == running.processId(); }, 10000));
    for (int i = 0; i < 2; ++i) {
        QProcess& later = reminder.Start();
        EXPECT_TRUE(later.waitForFinished(10000)) << "start " << i + 2 << " did not end by itself";
    }
    EXPECT_EQ(running.state(), QProcess::Running);
}

// Many starts at once: one copy runs, and each other start brings it up and ends, although it
// is still starting up when they ask, and they are more than it serves at a time.
TEST(OneCopyPerStore, ManyStartsAtOnceEndWithOneCopyRunning) {
    constexpr int kStarts = 20;
    Reminder reminder;
    for (int i = 0; i < kStarts; ++i)
        reminder.Start();
    const auto ended = [&] {
        return std::count_if(reminder.starts.begin(), reminder.starts.end(), [](const auto& process) {
            return process->state() == QProcess::NotRunning &&
                   process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        });
    };
    // Waits for the starts to end; the count below says how many did.
    (void)QTest::qWaitFor([&] { return ended() >= kStarts - 1; }, 30000);
    EXPECT_EQ(ended(), kStarts - 1) << "each start but one ends by itself";
    const auto running =
        std::count_if(reminder.starts.begin(), reminder.starts.end(),
                      [](const auto& process) { return process->state() == QProcess::Running; });
    EXPECT_EQ(running, 1);
}
