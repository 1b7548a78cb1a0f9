#include "ConfFileProfileStore.h"
#include "FakeClock.h"
#include "FileSizeLimit.h"
#include "FixedText.h"
#include "Profile.h"
#include "ProfileLocation.h"
#include "RecordingPrompts.h"
#include "StoreInvariants.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>

namespace {
const char* kSaveError = "Error in saving message data.";

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct StoreFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Dazuvuz.conf"));

    void CopyFixture(const char* name) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(STORE_FIXTURES "/") + QString::fromUtf8(name), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
};

struct Session {
    DazuvuzState state;
    RecordingPrompts prompts;
    FakeClock clock;
};
} // namespace

TEST(StoreFixtures, EachDamageIsRepairedAsDesigned) {
    struct Row {
        const char* fixture;
        std::vector<std::string> expectBoxes;
        int expectCount;
        int expectStoredCount;
    };
    const char* corrupt = "One or more messages are corrupt.\nDazuvuzs have been deleted!";
    const Row rows[] = {
        {"missing-hour-of-message-1.conf", {corrupt}, 0, 0},
        {"active-flag-stored-as-2.conf", {corrupt}, 0, 0},
        {"too-many-messages.conf",
         {"Number of saved messages is too large!\nDazuvuz number will be reset to zero!"},
         0,
         0},
        {"activation-state-missing.conf",
         {"Error in activation state of messages!\nDazuvuzs will be inactivated."},
         3,
         3},
        {"tooltip-flag-7.conf", {}, 3, 3},
        {"name-longer-than-buffer.conf", {}, 3, 3},
        {"no-messages-but-deactivated.conf", {}, 0, 0},
        {"three-valid-messages.conf", {}, 3, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fixture);
        StoreFile file;
        file.CopyFixture(row.fixture);
        Session session;
        {
            ConfFileProfileStore store(file.path.toStdString());
            LoadProfile(session.state, store, session.prompts, session.clock);
        }
        EXPECT_EQ(session.prompts.Texts(), row.expectBoxes);
        EXPECT_EQ(session.state.table.count, row.expectCount);
        ConfFileProfileStore reread(file.path.toStdString());
        EXPECT_EQ(reread.GetProfileInt("Configuration", "Number of messages", -9), row.expectStoredCount);
        if (std::string(row.fixture) != "no-messages-but-deactivated.conf") {
            EXPECT_FALSE(reread.GetProfileString("Dazuvuzs", "DazuvuzName0", "").empty()) << "old keys stay";
        }
        if (row.expectCount > 0) {
            EXPECT_LE(std::string(session.state.table.entries[0].name).size(), 199u);
        }
    }
}

TEST(ConfFileStore, RoundTripInTheUsersConfigFolder) {
    QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", home.path().toUtf8().constData(), 1);
    Session saved;
    {
        ConfFileProfileStore store(
            ProfileFilePath(QStringLiteral("Ruvello by Brannik"), QStringLiteral("Dazuvuz")));
        EXPECT_EQ(store.FileName().string(),
                  home.filePath(QStringLiteral("Ruvello by Brannik/Dazuvuz.conf")).toStdString());
        LoadProfile(saved.state, store, saved.prompts, saved.clock);
        DazuvuzEntry entry{};
        CopyToFixed(entry.name, "Zähne %s %n \xE2\x80\x8F \xF0\x9F\x98\x80 [x]=y;z");
        CopyToFixed(entry.text, "Line one\r\nLine two\twith tab, \"quotes\" and = signs");
        entry.day = 29;
        entry.month = 2;
        entry.year = 2028;
        entry.minute = 5;
        entry.hour = 23;
        entry.showDays = 366;
        entry.repeatMinutes = 59;
        entry.active = 1;
        entry.everyDay = 1;
        saved.state.table.Append(entry);
        saved.state.showMinimized = 1;
        EXPECT_EQ(SaveProfile(saved.state, store, saved.prompts), 1);
    }
    Session loaded;
    ConfFileProfileStore store(
        ProfileFilePath(QStringLiteral("Ruvello by Brannik"), QStringLiteral("Dazuvuz")));
    LoadProfile(loaded.state, store, loaded.prompts, loaded.clock);
    EXPECT_TRUE(loaded.prompts.boxes.empty());
    ASSERT_EQ(loaded.state.table.count, 1);
    const DazuvuzEntry& a = saved.state.table.entries[0];
    const DazuvuzEntry& b = loaded.state.table.entries[0];
    EXPECT_STREQ(a.name, b.name);
    EXPECT_STREQ(a.text, b.text);
    EXPECT_EQ(b.day, 29);
    EXPECT_EQ(b.minute, 5);
    EXPECT_EQ(b.hour, 23);
    EXPECT_EQ(b.showDays, 366);
    EXPECT_EQ(b.repeatMinutes, 59);
    EXPECT_EQ(b.everyDay, 1);
    EXPECT_EQ(loaded.state.showMinimized, 1);
    unsetenv("XDG_CONFIG_HOME");
}

TEST(ConfFileStore, DirectoryInPlaceOfTheFileIsAFailedSave) {
    StoreFile file;
    ASSERT_TRUE(QDir().mkpath(file.path));
    Session session;
    ConfFileProfileStore store(file.path.toStdString());
    LoadProfile(session.state, store, session.prompts, session.clock);
    EXPECT_EQ(session.prompts.Texts(), std::vector<std::string>{kSaveError});
    EXPECT_EQ(session.state.globalError, 1);
}

TEST(ConfFileStore, FullDiskLeavesThePreviousFileIntact) {
    StoreFile file;
    file.CopyFixture("three-valid-messages.conf");
    Session session;
    ConfFileProfileStore store(file.path.toStdString());
    LoadProfile(session.state, store, session.prompts, session.clock);
    ASSERT_EQ(session.state.table.count, 3);
    const QByteArray before = ReadAll(file.path);

    for (int i = 0; i < 3; ++i)
        CopyToFixed(session.state.table.entries[i].text, std::string(900, 'x'));
    int result = -1;
    {
        const FileSizeLimit fullDisk(1024);
        ASSERT_TRUE(fullDisk.Active());
        result = SaveProfile(session.state, store, session.prompts);
    }

    EXPECT_EQ(result, 0);
    EXPECT_EQ(session.prompts.Texts(), std::vector<std::string>{kSaveError});
    EXPECT_EQ(session.state.globalError, 1);
    EXPECT_EQ(ReadAll(file.path), before);
}

TEST(ConfFileStore, UnreadableFileIsNeverOverwritten) {
    StoreFile file;
    // A link that points at itself exists but cannot be read.
    ASSERT_TRUE(QFile::link(file.path, file.path));
    Session session;
    ConfFileProfileStore store(file.path.toStdString());
    LoadProfile(session.state, store, session.prompts, session.clock);
    EXPECT_EQ(session.prompts.Texts(), std::vector<std::string>{kSaveError});
    EXPECT_EQ(session.state.globalError, 1);
    EXPECT_TRUE(QFileInfo(file.path).isSymLink());
}

TEST(ConfFileStore, CommitClearsTemporariesLeftByAKilledWriter) {
    StoreFile file;
    const QString stale = file.path + QStringLiteral(".a1B2c3");
    const QString fresh = file.path + QStringLiteral(".z9Y8x7");
    for (const QString& name : {stale, fresh}) {
        QFile leftover(name);
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("half a file");
    }
    QFile old(stale);
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    old.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    old.close();
    ConfFileProfileStore store(file.path.toStdString());
    store.WriteProfileInt("Configuration", "Tooltips", 1);
    EXPECT_EQ(store.Commit(), 1);
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(fresh)) << "another writer may still be at work";
}

TEST(DamagedStoreFiles, LoadWithinTheirBuffers) {
    const QDir folder(QStringLiteral(STORE_FIXTURES "/damaged"));
    const QStringList names = folder.entryList(QDir::Files);
    ASSERT_GE(names.size(), 6);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        StoreFile file;
        ASSERT_TRUE(QFile::copy(folder.filePath(name), file.path));
        QFile::setPermissions(file.path, QFile::ReadOwner | QFile::WriteOwner);
        Session session;
        ConfFileProfileStore store(file.path.toStdString());
        LoadProfile(session.state, store, session.prompts, session.clock);
        EXPECT_EQ(BrokenInvariant(session.state), "");
        EXPECT_EQ(session.state.globalError, 0) << "a damaged file is repaired, not a reason to stop";
    }
}

TEST(DamagedStoreFiles, TenMegabyteNameIsCut) {
    StoreFile file;
    {
        QFile out(file.path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        QByteArray text = ReadAll(QStringLiteral(STORE_FIXTURES "/three-valid-messages.conf"));
        text.replace("DazuvuzName1=Message 1", "DazuvuzName1=" + QByteArray(10 * 1024 * 1024, 'N'));
        out.write(text);
    }
    Session session;
    ConfFileProfileStore store(file.path.toStdString());
    LoadProfile(session.state, store, session.prompts, session.clock);
    ASSERT_EQ(session.state.table.count, 3);
    EXPECT_EQ(std::string(session.state.table.entries[1].name), std::string(199, 'N'));
    EXPECT_EQ(BrokenInvariant(session.state), "");
}
