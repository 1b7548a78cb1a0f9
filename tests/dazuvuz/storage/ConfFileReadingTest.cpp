#include "StoreFileHarness.h"
#include "StoreInvariants.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <functional>

namespace {
// The text with every section and key name in lower case, the values as they were.
std::string LowerCaseNames(const std::string& text) {
    std::string lowered;
    bool inName = true;
    for (char c : text) {
        if (c == '\n')
            inName = true;
        else if (c == '=')
            inName = false;
        lowered += inName && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lowered;
}

// The text as an editor saves it in UTF-16 (little-endian, with a byte-order mark).
std::string Utf16(const std::string& text) {
    std::string wide = "\xFF\xFE";
    for (char c : text) {
        wide += c;
        wide += '\0';
    }
    return wide;
}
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

TEST(ConfFileStore, AFileFromATextEditorLoadsWhole) {
    struct Row {
        const char* name;
        std::string text;
    };
    const std::string messages =
        "[Dazuvuzs]\nDazuvuzName0=Tea\nDazuvuzText0=Make tea\nDazuvuzDay0=1\n"
        "DazuvuzMonth0=2\nDazuvuzYear0=2027\nDazuvuzMinute0=5\nDazuvuzHour0=7\n"
        "DazuvuzShowTime0=0\nDazuvuzShowEveryTime0=0\nDazuvuzActive0=1\nShowEveryDay0=0\n";
    const std::string options = "Activated messages=1\nTooltips=1\nShow warnings=1\nShow minimized=0\n";
    const Row rows[] = {
        {"byte-order mark", "\xEF\xBB\xBF[Configuration]\nNumber of messages=1\n" + options + messages},
        {"blanks around =", "[Configuration]\nNumber of messages = 1\n" + options + messages},
        {"blanks around the number", "[Configuration]\nNumber of messages=  1  \n" + options + messages},
        {"plus sign", "[Configuration]\nNumber of messages=+1\n" + options + messages},
        {"indented lines", "[Configuration]\n  Number of messages=1\n\t" + options + messages},
        {"comment lines", "; mine\n[Configuration]\n# count\nNumber of messages=1\n" + options + messages},
        {"repeated section",
         "[Configuration]\nNumber of messages=1\n[Dazuvuzs]\n[Configuration]\n" + options + messages},
        {"names in lower case",
         LowerCaseNames("[Configuration]\nNumber of messages=1\n" + options + messages)},
        {"names in upper case", "[CONFIGURATION]\nNUMBER OF MESSAGES=1\n" + options + messages},
        {"a comment after a section header",
         "[Configuration] ; mine\nNumber of messages=1\n" + options + "[Dazuvuzs];\n" + messages.substr(11)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StoreFile file;
        file.Write(row.text);
        Session session;
        session.Load(file.path);
        EXPECT_TRUE(session.prompts.boxes.empty());
        ASSERT_EQ(session.state.table.count, 1);
        EXPECT_STREQ(session.state.table.entries[0].name, "Tea");
        EXPECT_EQ(session.state.table.entries[0].hour, 7);
    }
    for (const char* lineEnd : {"\r", "\r\n"}) {
        SCOPED_TRACE(lineEnd[1] ? "CR LF" : "CR");
        StoreFile file;
        std::string text = "[Configuration]\nNumber of messages=1\n" + options + messages;
        std::string converted;
        for (char c : text)
            converted += c == '\n' ? std::string(lineEnd) : std::string(1, c);
        file.Write(converted);
        Session session;
        session.Load(file.path);
        EXPECT_TRUE(session.prompts.boxes.empty());
        EXPECT_EQ(session.state.table.count, 1);
        EXPECT_STREQ(session.state.table.entries[0].text, "Make tea");
    }
}

TEST(ConfFileStore, ACountThatIsNoUsableNumberIsADamagedStoreKeptBesideIt) {
    struct Row {
        const char* count;
        const char* box;
    };
    const char* corrupt = "One or more messages are corrupt.\nDazuvuzs have been deleted!";
    const char* tooLarge = "Number of saved messages is too large!\nDazuvuz number will be reset to zero!";
    const Row rows[] = {
        {"99999999999999999999", tooLarge},
        {"three", corrupt},
        {"3x", corrupt},
        {"", corrupt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        StoreFile file;
        const std::string text = std::string("[Configuration]\nNumber of messages=") + row.count +
                                 "\nTooltips=0\nShow warnings=1\nShow minimized=0\n"
                                 "[Dazuvuzs]\nDazuvuzText0=only copy of my text\n";
        file.Write(text);
        Session session;
        session.Load(file.path);
        EXPECT_EQ(session.prompts.Texts(), std::vector<std::string>{row.box});
        EXPECT_EQ(session.state.showTooltips, 0) << "not a first start: the options are read";
        EXPECT_EQ(ReadAll(file.path + QStringLiteral(".damaged")).toStdString(), text);
        ConfFileProfileStore reread(file.path.toStdString());
        EXPECT_EQ(reread.GetProfileInt("Configuration", "Number of messages", -9), 0);
    }
}

TEST(ConfFileStore, ANewerDamagedCopyReplacesTheOlderOne) {
    StoreFile file;
    const QString damaged = file.path + QStringLiteral(".damaged");
    for (const char* count : {"101", "102"}) {
        const std::string text = std::string("[Configuration]\nNumber of messages=") + count + "\n";
        file.Write(text);
        Session session;
        session.Load(file.path);
        EXPECT_EQ(ReadAll(damaged).toStdString(), text);
    }
    // A sound store makes no copy at all.
    ASSERT_TRUE(QFile::remove(damaged));
    Session session;
    session.Load(file.path);
    EXPECT_FALSE(QFile::exists(damaged));
}

TEST(ConfFileStore, OnlyARegularFileOfASaneSizeIsRead) {
    struct Row {
        const char* name;
        std::function<bool(const QString& path)> make;
    };
    std::vector<int> openReadEnds; // keep a pipe's bytes there until the test ends
    const Row rows[] = {
        {"a pipe", [](const QString& path) { return ::mkfifo(path.toUtf8().constData(), 0600) == 0; }},
        {"a pipe that holds a whole store",
         [&openReadEnds](const QString& path) {
             const QByteArray name = path.toUtf8();
             if (::mkfifo(name.constData(), 0600) != 0)
                 return false;
             const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
             const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
             openReadEnds.push_back(reader);
             const QByteArray store = ReadAll(QStringLiteral(STORE_FIXTURES "/three-valid-messages.conf"));
             const bool written =
                 writer >= 0 &&
                 ::write(writer, store.constData(), static_cast<std::size_t>(store.size())) == store.size();
             if (writer >= 0)
                 ::close(writer); // the bytes stay in the pipe, read to their end
             return reader >= 0 && written;
         }},
        {"a link to an endless device",
         [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        {"a file beyond 16 MB",
         [](const QString& path) {
             QFile out(path);
             return out.open(QIODevice::WriteOnly) && out.resize(16 * 1024 * 1024 + 1);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StoreFile file;
        ASSERT_TRUE(row.make(file.path));
        const QFileInfo before(file.path);
        Session session;
        session.Load(file.path);
        EXPECT_EQ(session.prompts.Texts(), std::vector<std::string>{kSaveError}) << "the user is told";
        EXPECT_EQ(session.state.globalError, 1);
        const QFileInfo after(file.path);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.size(), before.size()) << "never overwritten";
        EXPECT_EQ(session.state.table.count, 0) << "nothing read from it";
    }
    for (const int end : openReadEnds)
        ::close(end);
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

TEST(ConfFileStore, AStoreThatHoldsSomethingButNoCountIsADamagedStoreKeptBesideIt) {
    const std::string sound = "[Configuration]\nNumber of messages=1\nActivated messages=1\nTooltips=0\n"
                              "Show warnings=1\nShow minimized=0\n[Dazuvuzs]\nDazuvuzName0=Tea\n"
                              "DazuvuzText0=only copy of my text\n";
    std::string wrongName = sound;
    wrongName.replace(wrongName.find("Number of messages"), 18, "Number of message");
    std::string negative = sound;
    negative.replace(negative.find("=1"), 2, "=-1");
    struct Row {
        const char* name;
        std::string text;
        bool optionsReadable;
    };
    const Row rows[] = {
        {"a second byte-order mark", "\xEF\xBB\xBF\xEF\xBB\xBF" + sound, false},
        {"saved as UTF-16", Utf16(sound), false},
        {"the count under a wrong name", wrongName, true},
        {"a negative count", negative, true},
        {"one line of junk", "\x01\x02 not a store at all", false},
    };
    const char* corrupt = "One or more messages are corrupt.\nDazuvuzs have been deleted!";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StoreFile file;
        file.Write(row.text);
        Session session;
        session.Load(file.path);
        ASSERT_FALSE(session.prompts.boxes.empty()) << "never a silent first start";
        EXPECT_EQ(session.prompts.Texts().front(), corrupt);
        if (row.optionsReadable) {
            EXPECT_EQ(session.prompts.boxes.size(), 1u);
            EXPECT_EQ(session.state.showTooltips, 0) << "not a first start: the options are read";
        }
        EXPECT_EQ(session.state.globalError, 0);
        EXPECT_EQ(ReadAll(file.path + QStringLiteral(".damaged")).toStdString(), row.text);
        ConfFileProfileStore reread(file.path.toStdString());
        EXPECT_EQ(reread.GetProfileInt("Configuration", "Number of messages", -9), 0);
    }
    // A file with nothing in it but blank lines and comments is a first start.
    StoreFile empty;
    empty.Write("\xEF\xBB\xBF\n; nothing yet\n\n[Configuration]\n");
    Session first;
    first.Load(empty.path);
    EXPECT_TRUE(first.prompts.boxes.empty());
    EXPECT_FALSE(QFile::exists(empty.path + QStringLiteral(".damaged")));
}

TEST(ConfFileStore, AValueEndsAtANulByte) {
    const std::string options = "[Configuration]\nNumber of messages=1\nActivated messages=1\nTooltips=1\n"
                                "Show warnings=1\nShow minimized=0\n";
    const std::string rest = "DazuvuzDay0=1\nDazuvuzMonth0=2\nDazuvuzYear0=2027\nDazuvuzMinute0=5\n"
                             "DazuvuzHour0=7\nDazuvuzShowTime0=0\nDazuvuzShowEveryTime0=0\nDazuvuzActive0=1\n"
                             "ShowEveryDay0=0\n";
    const char* corrupt = "One or more messages are corrupt.\nDazuvuzs have been deleted!";
    // A name or text that starts with a NUL is empty: the load sees it at once and keeps the
    // file as it was.
    const std::string startsWithNul[] = {
        options + "[Dazuvuzs]\nDazuvuzName0=\\x00Tea\nDazuvuzText0=Make tea\n" + rest,
        options + "[Dazuvuzs]\nDazuvuzName0=" + std::string(1, '\0') + "Tea\nDazuvuzText0=Make tea\n" + rest,
        options + "[Dazuvuzs]\nDazuvuzName0=Tea\nDazuvuzText0=\\x00Make tea\n" + rest,
    };
    for (const std::string& text : startsWithNul) {
        SCOPED_TRACE(text.substr(options.size(), 50));
        StoreFile file;
        file.Write(text);
        Session session;
        session.Load(file.path);
        EXPECT_EQ(session.prompts.Texts(), std::vector<std::string>{corrupt});
        EXPECT_EQ(session.state.table.count, 0);
        EXPECT_EQ(ReadAll(file.path + QStringLiteral(".damaged")).toStdString(), text) << "untouched";
    }
    // Later in a value it ends the value there, and what is written back loads again.
    StoreFile file;
    file.Write(options + "[Dazuvuzs]\nDazuvuzName0=Tea\\x00 and cake\nDazuvuzText0=Make\\x00 tea\n" + rest);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        Session session;
        {
            ConfFileProfileStore store(file.path.toStdString());
            LoadProfile(session.state, store, session.prompts, session.clock);
            EXPECT_TRUE(session.prompts.boxes.empty());
            ASSERT_EQ(session.state.table.count, 1);
            EXPECT_STREQ(session.state.table.entries[0].name, "Tea");
            EXPECT_STREQ(session.state.table.entries[0].text, "Make");
            EXPECT_EQ(SaveProfile(session.state, store, session.prompts), 1);
        }
        EXPECT_FALSE(QFile::exists(file.path + QStringLiteral(".damaged")));
    }
    // The store itself writes a value only up to its NUL.
    {
        ConfFileProfileStore store(file.path.toStdString());
        store.WriteProfileString("Dazuvuzs", "DazuvuzName0", std::string("Te\0a", 4));
        EXPECT_EQ(store.GetProfileString("Dazuvuzs", "DazuvuzName0", ""), "Te");
        EXPECT_EQ(store.Commit(), 1);
    }
    EXPECT_EQ(ReadAll(file.path).count("DazuvuzName0=Te\n"), 1);
}

TEST(ConfFileStore, WhenTheDamagedCopyCannotBeMadeTheUserIsToldAndTheStoreKept) {
    struct Row {
        const char* name;
        std::function<bool(const QString& damaged)> block;
    };
    const Row rows[] = {
        {"a directory in its place", [](const QString& damaged) { return QDir().mkpath(damaged); }},
        {"a pipe in its place",
         [](const QString& damaged) { return ::mkfifo(damaged.toUtf8().constData(), 0600) == 0; }},
        {"an older copy made read-only",
         [](const QString& damaged) {
             QFile older(damaged);
             return older.open(QIODevice::WriteOnly) && older.write("older copy") == 10 &&
                    older.setPermissions(QFile::ReadOwner);
         }},
    };
    const char* tooLarge = "Number of saved messages is too large!\nDazuvuz number will be reset to zero!";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StoreFile file;
        const std::string text = "[Configuration]\nNumber of messages=101\nActivated messages=1\nTooltips=1\n"
                                 "Show warnings=1\nShow minimized=0\n[Dazuvuzs]\nDazuvuzText0=mine\n";
        file.Write(text);
        const QString damaged = file.path + QStringLiteral(".damaged");
        ASSERT_TRUE(row.block(damaged));
        const QFileInfo blockedBefore(damaged);

        Session session;
        ConfFileProfileStore store(file.path.toStdString());
        LoadProfile(session.state, store, session.prompts, session.clock);
        const std::vector<std::string> expected = {
            tooLarge, "A copy of the damaged message data could not be made:\n" + damaged.toStdString() +
                          "\nThe message data is left as it is: nothing will be saved until the program "
                          "is restarted."};
        EXPECT_EQ(session.prompts.Texts(), expected);
        EXPECT_EQ(session.state.globalError, 1);
        EXPECT_EQ(ReadAll(file.path).toStdString(), text) << "the damaged store is the only copy";

        // A later save, as an option toggle makes, fails and leaves it as well.
        session.state.showTooltips = 0;
        EXPECT_EQ(SaveProfile(session.state, store, session.prompts), 0);
        EXPECT_EQ(session.prompts.Texts().back(), kSaveError);
        EXPECT_EQ(ReadAll(file.path).toStdString(), text);
        EXPECT_EQ(QFileInfo(damaged).isDir(), blockedBefore.isDir());
        EXPECT_EQ(QFileInfo(damaged).size(), blockedBefore.size());
    }
}

TEST(ConfFileStore, TheDamagedCopyIsPrivateWhateverAnOlderCopyWas) {
    StoreFile file;
    const QString damaged = file.path + QStringLiteral(".damaged");
    {
        QFile older(damaged);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("an older copy, world-readable");
    }
    ASSERT_EQ(::chmod(damaged.toUtf8().constData(), 0666), 0);
    const std::string text = "[Configuration]\nNumber of messages=three\n[Dazuvuzs]\nDazuvuzText0=private\n";
    file.Write(text);
    ASSERT_EQ(::chmod(file.path.toUtf8().constData(), 0644), 0);
    Session session;
    session.Load(file.path);
    EXPECT_EQ(ReadAll(damaged).toStdString(), text);
    EXPECT_EQ(ModeOf(damaged), 0600u);
    EXPECT_EQ(ModeOf(file.path), 0644u) << "the store keeps its own";
}
