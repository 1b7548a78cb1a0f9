#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace {
// Starts of the helper program over stores in one private folder.
struct Starts {
    QTemporaryDir folder;
    std::vector<std::unique_ptr<QProcess>> processes;

    Starts() { qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8()); }

    QProcess& Start(const QString& storeName) {
        processes.push_back(std::make_unique<QProcess>());
        QProcess& process = *processes.back();
        process.start(QStringLiteral(INSTANCE_HELPER), {folder.filePath(storeName)});
        EXPECT_TRUE(process.waitForStarted(5000));
        return process;
    }

    // Waits until the process printed line (or ended).
    static bool Said(QProcess& process, const QByteArray& line) {
        QByteArray output;
        while (!output.contains(line + '\n')) {
            if (!process.waitForReadyRead(5000))
                return false;
            output += process.readAllStandardOutput();
        }
        return true;
    }

    ~Starts() {
        for (auto& process : processes) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
};
} // namespace

TEST(SingleInstance, ASecondStartBringsTheFirstToTheFrontAndEnds) {
    Starts starts;
    QProcess& first = starts.Start(QStringLiteral("Dazuvuz.conf"));
    ASSERT_TRUE(Starts::Said(first, "first"));
    QProcess& second = starts.Start(QStringLiteral("Dazuvuz.conf"));
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitCode(), 3) << "the running copy confirmed";
    EXPECT_TRUE(Starts::Said(first, "activated"));
}

TEST(SingleInstance, TheLockOfAKilledCopyDoesNotBlockTheNextStart) {
    Starts starts;
    QProcess& killed = starts.Start(QStringLiteral("Dazuvuz.conf"));
    ASSERT_TRUE(Starts::Said(killed, "first"));
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished(5000));
    EXPECT_TRUE(QFile::exists(starts.folder.filePath(QStringLiteral("Dazuvuz.conf.lock"))));

    QProcess& next = starts.Start(QStringLiteral("Dazuvuz.conf"));
    EXPECT_TRUE(Starts::Said(next, "first"));
    QProcess& later = starts.Start(QStringLiteral("Dazuvuz.conf"));
    ASSERT_TRUE(later.waitForFinished(5000));
    EXPECT_EQ(later.exitCode(), 3) << "the new copy listens where the killed one did";
}

TEST(SingleInstance, ACopyOnAnotherStoreRunsBeside) {
    Starts starts;
    QProcess& reminder = starts.Start(QStringLiteral("Dazuvuz.conf"));
    ASSERT_TRUE(Starts::Said(reminder, "first"));
    QProcess& renamed = starts.Start(QStringLiteral("Dazuvuz2.conf"));
    EXPECT_TRUE(Starts::Said(renamed, "first"));
    EXPECT_EQ(reminder.state(), QProcess::Running);
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
