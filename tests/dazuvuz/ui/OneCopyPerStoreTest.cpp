#include "ManyStartsAtOnce.h"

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

namespace {
class ReminderStarts final : public ManyStartsDriver {
public:
    QProcess& Start() override { return reminder.Start(); }
    const std::vector<std::unique_ptr<QProcess>>& Processes() override { return reminder.starts; }
    int HandedOverCode() override { return 0; }
    int PatienceMilliseconds() override { return 30000; }

private:
    Reminder reminder;
};
} // namespace

// The case shared with the instance helper's starts (ManyStartsAtOnce.h).
TEST(OneCopyPerStore, ManyStartsAtOnceEndWithOneCopyRunning) {
    ReminderStarts driver;
    RunManyStartsAtOnce(driver, 20);
}
