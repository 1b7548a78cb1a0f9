#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Real starts of the reminder program over a private config folder.
struct Reminder {
    QTemporaryDir home;
    QString store = home.filePath(QStringLiteral("config/Ruvello by Brannik/Dazuvuz.conf"));
    std::vector<std::unique_ptr<QProcess>> starts;

    QProcess& Start() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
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
