/*
 * Runs a message store kept in an INI-style text file against the real file system and checks how
 * it loads, repairs, saves and refuses. A typical test puts something at the store's path, builds
 * a ConfFileProfileStore over that path, runs LoadProfile and sometimes SaveProfile, and then
 * compares three things: the boxes shown, the state in memory, and what is now on disk. StoreFile
 * supplies a temporary folder for this, and Session holds the state, recorded prompts and clock of
 * one program start. Where a stored value matters, a second store object often reads the file
 * again, so that the answer comes from the disk and not from the first object's memory. Those
 * reads use -9 as the default, which no test expects, so an absent count cannot pass for 0.
 */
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
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {
// The tests compare whole box texts, so this must match the program's wording exactly. A load
// shows the same text when it meets a store it cannot read.
const char* kSaveError = "Error in saving message data.";

// A file that cannot be opened gives the same empty result as an empty file. Comparing the result
// with text that is not empty therefore also proves that the file is there.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder and all it holds go away with this object, so it must outlive the stores built over
// its path. Nothing exists at path until a test puts it there.
struct StoreFile {
    QTemporaryDir dir;
    // Built from dir, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    QString path = dir.filePath(QStringLiteral("Dazuvuz.conf"));

    // The store file as a user or an editor left it.
    void Write(const std::string& text) const {
        QFile out(path);
        // A failed ASSERT leaves only this helper, not the test that called it; the test is still
        // marked as failed.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The length is passed along, so NUL bytes inside the text reach the file too. The UTF-16
        // and NUL tests depend on that.
        ASSERT_EQ(out.write(text.data(), static_cast<qint64>(text.size())), static_cast<qint64>(text.size()));
    }

    // QFile::copy does not overwrite, so this works only while nothing exists at path yet.
    void CopyFixture(const char* name) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(STORE_FIXTURES "/") + QString::fromUtf8(name), path));
        // The copy takes over the permissions of its source. From a read-only source folder it
        // would be a read-only store, which refuses to be saved.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
};

// The text with every section and key name in lower case, the values as they were.
std::string LowerCaseNames(const std::string& text) {
    std::string lowered;
    // A line begins with a name, and a section header has no '=', so it is lowered to its end:
    // "[Dazuvuzs]\nDazuvuzName0=Tea\n" becomes "[dazuvuzs]\ndazuvuzname0=Tea\n".
    bool inName = true;
    for (char c : text) {
        if (c == '\n')
            inName = true;
        else if (c == '=')
            inName = false;
        // Only the ASCII letters A to Z are shifted; other bytes pass through as they are.
        lowered += inName && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lowered;
}

// The text as an editor saves it in UTF-16 (little-endian, with a byte-order mark).
std::string Utf16(const std::string& text) {
    // These two bytes are the mark itself and are not widened by the loop.
    std::string wide = "\xFF\xFE";
    for (char c : text) {
        wide += c;
        // The high byte is zero only for ASCII, so the text passed in must be plain ASCII. "[C"
        // becomes 5B 00 43 00 after the mark.
        wide += '\0';
    }
    return wide;
}

// Because of lstat a link is not followed: for a link this is the link's own mode. The mask drops
// the file type bits. A path that does not exist gives 0, so expecting any other mode also proves
// that the file is there.
mode_t ModeOf(const QString& path) {
    struct stat info {};
    return ::lstat(path.toUtf8().constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Boxes add up over all calls made with the same session, so a test that plays a new start of the
// program uses a new Session.
struct Session {
    DazuvuzState state;
    RecordingPrompts prompts;
    FakeClock clock;

    // A start of the program over the store file at path.
    void Load(const QString& path) {
        // The store lives only for this call, so the checks that follow see the file after the
        // store is gone. Tests that save later build a store of their own instead.
        ConfFileProfileStore store(path.toStdString());
        LoadProfile(state, store, prompts, clock);
    }
};
} // namespace

// No test code saves here: the repaired count has to be on disk from the load alone.
TEST(StoreFixtures, EachDamageIsRepairedAsDesigned) {
    struct Row {
        const char* fixture;
        std::vector<std::string> expectBoxes;
        int expectCount;
        // The count read back from the file, as opposed to expectCount, which is the one in
        // memory. A repair that changed only one of them would return at the next start.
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
        // The first store is already destroyed by the block above, so this one can know only what
        // was written to the file.
        ConfFileProfileStore reread(file.path.toStdString());
        EXPECT_EQ(reread.GetProfileInt("Configuration", "Number of messages", -9), row.expectStoredCount);
        // Dropping the messages sets their count to 0 but does not erase their keys, which is why
        // the first name can still be read even in rows that expect 0. The one fixture named here
        // is left out of that check.
        if (std::string(row.fixture) != "no-messages-but-deactivated.conf") {
            EXPECT_FALSE(reread.GetProfileString("Dazuvuzs", "DazuvuzName0", "").empty()) << "old keys stay";
        }
        // 199 characters plus the closing NUL is the most a name may take. Entry 0 is looked at
        // only when the table has one.
        if (row.expectCount > 0) {
            EXPECT_LE(std::string(session.state.table.entries[0].name).size(), 199u);
        }
    }
}

TEST(ConfFileStore, RoundTripInTheUsersConfigFolder) {
    QTemporaryDir home;
    // ProfileFilePath reads this variable, so it must be set before the first path is built.
    setenv("XDG_CONFIG_HOME", home.path().toUtf8().constData(), 1);
    Session saved;
    {
        // The test does not create the subfolder of the temporary home, so the save below can
        // return 1 only if the code under test creates it.
        ConfFileProfileStore store(ProfileFilePath("Ruvello by Brannik", "Dazuvuz"));
        EXPECT_EQ(store.FileName().string(),
                  home.filePath(QStringLiteral("Ruvello by Brannik/Dazuvuz.conf")).toStdString());
        LoadProfile(saved.state, store, saved.prompts, saved.clock);
        DazuvuzEntry entry{};
        // Brackets, '=', ';' and '%' have a meaning in the file format, and the rest needs several
        // bytes per character in UTF-8. All of it has to come back byte for byte.
        CopyToFixed(entry.name, "Zähne %s %n \xE2\x80\x8F \xF0\x9F\x98\x80 [x]=y;z");
        // A raw line break would end the value in the file, so this text survives only if the
        // store escapes it.
        CopyToFixed(entry.text, "Line one\r\nLine two\twith tab, \"quotes\" and = signs");
        // 29 February is a real date in 2028, which is divisible by 4 and not by 100. With 2027
        // the entry would hold a day that does not exist.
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
    ConfFileProfileStore store(ProfileFilePath("Ruvello by Brannik", "Dazuvuz"));
    LoadProfile(loaded.state, store, loaded.prompts, loaded.clock);
    // No box means the load found nothing to repair in what the save had written.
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
    // The environment belongs to the whole process, so the variable is removed before other tests
    // run in it.
    unsetenv("XDG_CONFIG_HOME");
}

TEST(ConfFileStore, DirectoryInPlaceOfTheFileIsAFailedSave) {
    StoreFile file;
    // Creates a directory under the store's own file name, so the path exists but can be neither
    // read nor replaced as a file.
    ASSERT_TRUE(QDir().mkpath(file.path));
    Session session;
    ConfFileProfileStore store(file.path.toStdString());
    LoadProfile(session.state, store, session.prompts, session.clock);
    // The load alone reports the failure and sets globalError; no save is called in this test.
    EXPECT_EQ(session.prompts.Texts(), std::vector<std::string>{kSaveError});
    EXPECT_EQ(session.state.globalError, 1);
    EXPECT_TRUE(store.KeepDamagedCopy()) << "there is nothing to copy, and the store stays";
    EXPECT_FALSE(QFileInfo::exists(file.path + QStringLiteral(".damaged")));
}

TEST(ConfFileStore, FullDiskLeavesThePreviousFileIntact) {
    StoreFile file;
    file.CopyFixture("three-valid-messages.conf");
    Session session;
    ConfFileProfileStore store(file.path.toStdString());
    LoadProfile(session.state, store, session.prompts, session.clock);
    ASSERT_EQ(session.state.table.count, 3);
    // Taken after the load, so that the comparison at the end judges the save and nothing the load
    // may have written.
    const QByteArray before = ReadAll(file.path);

    // Three texts of 900 characters make 2700, well above the limit of 1024 set below, so the new
    // content cannot fit.
    for (int i = 0; i < 3; ++i)
        CopyToFixed(session.state.table.entries[i].text, std::string(900, 'x'));
    // Declared outside the block because it is checked after the limit object is gone. It starts
    // as neither 0 nor 1, the two results SaveProfile is expected to give.
    int result = -1;
    {
        // Kept in a block of its own so that the limit object lives for the save alone and not for
        // the checks after it.
        const FileSizeLimit fullDisk(1024);
        ASSERT_TRUE(fullDisk.Active());
        result = SaveProfile(session.state, store, session.prompts);
    }

    EXPECT_EQ(result, 0);
    EXPECT_EQ(session.prompts.Texts(), std::vector<std::string>{kSaveError});
    EXPECT_EQ(session.state.globalError, 1);
    // A save that emptied or overwrote the file in place before running out of room would fail
    // here. The old bytes may go only once the new ones are complete.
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
    // Replacing the path by a new file would have turned the link into a regular file.
    EXPECT_TRUE(QFileInfo(file.path).isSymLink());
}

TEST(ConfFileStore, SavingRemovesOnlyItsOwnStaleTemporaries) {
    struct Row {
        const char* name;
        // Stale rows get a modification time one hour in the past; the others keep the time of
        // their creation.
        bool stale;
        bool survives;
    };
    // A leftover is removed only when all of this holds: the leading dot, this store's name,
    // ".partial-", exactly six letters or digits, and an old enough time. So a1B2c3 goes, while
    // a1B2c with five, a1B2c3d with seven and a1B-c3 with its hyphen stay.
    const Row rows[] = {
        {"Dazuvuz.conf.backup", true, true},           {"Dazuvuz.conf.2025v1", true, true},
        {"Dazuvuz.conf.a1B2c3", true, true},           {".Dazuvuz.conf.a1B2c3", true, true},
        {"Dazuvuz.conf.damaged", true, true},          {".Dazuvuz.conf.partial-", true, true},
        {".Dazuvuz.conf.partial-a1B2c", true, true},   {".Dazuvuz.conf.partial-a1B2c3d", true, true},
        {".Dazuvuz.conf.partial-a1B-c3", true, true},  {".Other.conf.partial-a1B2c3", true, true},
        {".Dazuvuz.conf.partial-z9Y8x7", false, true}, // a writer may still be at work
        {".Dazuvuz.conf.partial-a1B2c3", true, false},
    };
    StoreFile file;
    for (const Row& row : rows) {
        QFile leftover(file.dir.filePath(QString::fromUtf8(row.name)));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("somebody's bytes");
        // The bytes have to be written before the time is set. Left in the buffer, they would go
        // out when the file closes and make it look new again.
        leftover.flush();
        if (row.stale)
            leftover.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime);
    }
    // A link of a temporary's shape, to a stale file, is not ours to remove.
    const QString link = file.dir.filePath(QStringLiteral(".Dazuvuz.conf.partial-l1N2k3"));
    // The link's name has the full shape of a temporary and its target is stale, so only the fact
    // that it is a link protects it.
    ASSERT_TRUE(QFile::link(file.dir.filePath(QStringLiteral("Dazuvuz.conf.backup")), link));
    ConfFileProfileStore store(file.path.toStdString());
    // One written value and a Commit make a complete save, so LoadProfile is not needed here.
    store.WriteProfileInt("Configuration", "Tooltips", 1);
    EXPECT_EQ(store.Commit(), 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(QFile::exists(file.dir.filePath(QString::fromUtf8(row.name))), row.survives);
    }
    // The link still leads to a file that survives, so the listing below counts it as a file: 12
    // rows less the removed one, plus the link and the store, make 13.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // The save itself leaves nothing behind but the store: every row but the removed one, the
    // link and the store.
    EXPECT_EQ(QDir(file.dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
              static_cast<qsizetype>(std::size(rows)) - 1 + 1 + 1);
}

TEST(ConfFileStore, AFileFromATextEditorLoadsWhole) {
    struct Row {
        const char* name;
        std::string text;
    };
    // Must begin with exactly "[Dazuvuzs]\n", which is 11 characters: the last row cuts that
    // header off with substr(11) to put its own in front.
    const std::string messages =
        "[Dazuvuzs]\nDazuvuzName0=Tea\nDazuvuzText0=Make tea\nDazuvuzDay0=1\n"
        "DazuvuzMonth0=2\nDazuvuzYear0=2027\nDazuvuzMinute0=5\nDazuvuzHour0=7\n"
        "DazuvuzShowTime0=0\nDazuvuzShowEveryTime0=0\nDazuvuzActive0=1\nShowEveryDay0=0\n";
    const std::string options = "Activated messages=1\nTooltips=1\nShow warnings=1\nShow minimized=0\n";
    // Every row is the same store with one message, changed in one way an editor or a person might
    // change it. In the repeated section the count stands in the first [Configuration] and the
    // options in the second, so both must be read as one section.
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
        // A box here would mean that the load took a harmless difference in spelling for damage.
        EXPECT_TRUE(session.prompts.boxes.empty());
        ASSERT_EQ(session.state.table.count, 1);
        EXPECT_STREQ(session.state.table.entries[0].name, "Tea");
        EXPECT_EQ(session.state.table.entries[0].hour, 7);
    }
    for (const char* lineEnd : {"\r", "\r\n"}) {
        // For "\r" the second character is the closing NUL, which counts as false; for "\r\n" it
        // is the '\n'.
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
        // Compares the whole value, so a carriage return left at its end would show.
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
    // The first count has 20 digits and exceeds even an unsigned 64-bit integer, yet it is still a
    // number and so is reported as too large. "3x" must not be read as 3: a count with anything
    // else in it is corrupt.
    const Row rows[] = {
        {"99999999999999999999", tooLarge},
        {"three", corrupt},
        {"3x", corrupt},
        {"", corrupt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        StoreFile file;
        // The activation key is left out on purpose of this text, and still just one box may
        // appear. Tooltips=0 is there so that the check below can tell read options from those of
        // a first start.
        const std::string text = std::string("[Configuration]\nNumber of messages=") + row.count +
                                 "\nTooltips=0\nShow warnings=1\nShow minimized=0\n"
                                 "[Dazuvuzs]\nDazuvuzText0=only copy of my text\n";
        file.Write(text);
        Session session;
        session.Load(file.path);
        EXPECT_EQ(session.prompts.Texts(), std::vector<std::string>{row.box});
        EXPECT_EQ(session.state.showTooltips, 0) << "not a first start: the options are read";
        // The copy must hold the bytes from before the repair, because the load then sets the
        // stored count to 0.
        EXPECT_EQ(ReadAll(file.path + QStringLiteral(".damaged")).toStdString(), text);
        ConfFileProfileStore reread(file.path.toStdString());
        EXPECT_EQ(reread.GetProfileInt("Configuration", "Number of messages", -9), 0);
    }
}

// Both counts are too large, so each load makes a copy; after the second load the copy must hold
// 102 and no longer 101.
TEST(ConfFileStore, ANewerDamagedCopyReplacesTheOlderOne) {
    StoreFile file;
    const QString damaged = file.path + QStringLiteral(".damaged");
    for (const char* count : {"101", "102"}) {
        const std::string text = std::string("[Configuration]\nNumber of messages=") + count + "\n";
        // Write truncates, so the second round starts from fresh damage and not from the file that
        // the first load repaired.
        file.Write(text);
        Session session;
        session.Load(file.path);
        EXPECT_EQ(ReadAll(damaged).toStdString(), text);
    }
    // A sound store makes no copy at all.
    ASSERT_TRUE(QFile::remove(damaged));
    // The file is now the one the last load repaired, so this start has nothing to keep a copy of.
    Session session;
    session.Load(file.path);
    EXPECT_FALSE(QFile::exists(damaged));
}

TEST(ConfFileStore, OnlyARegularFileOfASaneSizeIsRead) {
    struct Row {
        const char* name;
        // Puts the row's object at path and returns whether that worked, so a failed setup is not
        // mistaken for a result.
        std::function<bool(const QString& path)> make;
    };
    // The system discards what a pipe holds once its last open end is closed, so the read ends are
    // collected here and closed after the loop.
    std::vector<int> openReadEnds; // keep a pipe's bytes there until the test ends
    // An ordinary open for reading waits on a pipe that has no writer, so a load that tried it on
    // the first row would hang instead of failing.
    const Row rows[] = {
        {"a pipe", [](const QString& path) { return ::mkfifo(path.toUtf8().constData(), 0600) == 0; }},
        {"a pipe that holds a whole store",
         [&openReadEnds](const QString& path) {
             const QByteArray name = path.toUtf8();
             if (::mkfifo(name.constData(), 0600) != 0)
                 return false;
             // The reader has to be opened first: with O_NONBLOCK, opening a pipe for writing
             // fails while nobody has it open for reading.
             const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
             const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
             openReadEnds.push_back(reader);
             const QByteArray store = ReadAll(QStringLiteral(STORE_FIXTURES "/three-valid-messages.conf"));
             // Nobody reads at this point, so the whole store has to fit into the pipe's buffer in
             // one write. A partial write counts as a failed setup.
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
             // resize sets the length without writing the content. The size is 16777217 bytes, one
             // more than 16 MB.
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

TEST(ConfFileStore, AKeyIsWrittenAsTheProgramSpellsIt) {
    StoreFile file;
    file.Write("[configuration]\nnumber of messages=1\n");
    {
        ConfFileProfileStore store(file.path.toStdString());
        // The file has both names in lower case, so finding the count shows that reading ignores
        // case.
        ASSERT_EQ(store.GetProfileInt("Configuration", "Number of messages", -9), 1);
        store.WriteProfileInt("Configuration", "Number of messages", 2);
        EXPECT_EQ(store.Commit(), 1);
    }
    const QByteArray written = ReadAll(file.path);
    // A space in a key is written as %20. The line breaks on both sides make sure that the key
    // begins its line and that the value is 2 and nothing longer.
    EXPECT_EQ(written.count("\nNumber%20of%20messages=2\n"), 1) << written.toStdString();
    // The count is case-sensitive, so the new "Number" does not match. Any hit would be the old
    // line left beside the new one, giving the store two counts.
    EXPECT_EQ(written.count("number"), 0);
}

TEST(ConfFileStore, ALinkedStoreStaysLinkedAndEveryStoreKeepsItsMode) {
    struct stat info {};
    // A relative link is read from the link's folder, never from the working folder.
    for (const bool relative : {false, true}) {
        SCOPED_TRACE(relative ? "relative link" : "absolute link");
        StoreFile file;
        QTemporaryDir dotfiles;
        const QString target = dotfiles.filePath(QStringLiteral("Dazuvuz.conf"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(STORE_FIXTURES "/three-valid-messages.conf"), target));
        // Deliberately not 0600, the mode of a newly created store, so that a replaced file that
        // lost its mode can be told apart.
        ASSERT_EQ(::chmod(target.toUtf8().constData(), 0644), 0);
        const QString linkText = relative ? QDir(file.dir.path()).relativeFilePath(target) : target;
        // The link keeps the text exactly as given, so in the relative round it holds a path that
        // leads to the target only from the link's own folder.
        ASSERT_EQ(::symlink(linkText.toUtf8().constData(), file.path.toUtf8().constData()), 0);

        Session session;
        ConfFileProfileStore store(file.path.toStdString());
        LoadProfile(session.state, store, session.prompts, session.clock);
        ASSERT_EQ(session.state.table.count, 3);
        // Brings the count from 3 to 2, so that the value read from the target later proves that
        // the save went through the link.
        session.state.table.RemoveAt(0);
        EXPECT_EQ(SaveProfile(session.state, store, session.prompts), 1);

        EXPECT_TRUE(QFileInfo(file.path).isSymLink());
        // symLinkTarget gives an absolute path for a relative link too, so one comparison serves
        // both rounds.
        EXPECT_EQ(QFileInfo(file.path).symLinkTarget(), target);
        ConfFileProfileStore reread(target.toStdString());
        EXPECT_EQ(reread.GetProfileInt("Configuration", "Number of messages", -9), 2);
        ASSERT_EQ(::stat(target.toUtf8().constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0644u);
        EXPECT_EQ(QDir(dotfiles.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
            << "no temporary left";
    }

    // A new store is the user's alone.
    StoreFile fresh;
    Session first;
    ConfFileProfileStore created(fresh.path.toStdString());
    // There is no file yet, and no save follows: the load of a first start creates the store
    // itself.
    LoadProfile(first.state, created, first.prompts, first.clock);
    ASSERT_EQ(::stat(fresh.path.toUtf8().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(DamagedStoreFiles, LoadWithinTheirBuffers) {
    const QDir folder(QStringLiteral(STORE_FIXTURES "/damaged"));
    const QStringList names = folder.entryList(QDir::Files);
    // A wrong folder gives an empty list, and the loop would then pass without testing anything.
    ASSERT_GE(names.size(), 6);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        StoreFile file;
        ASSERT_TRUE(QFile::copy(folder.filePath(name), file.path));
        QFile::setPermissions(file.path, QFile::ReadOwner | QFile::WriteOwner);
        Session session;
        ConfFileProfileStore store(file.path.toStdString());
        LoadProfile(session.state, store, session.prompts, session.clock);
        // An empty text means that no rule of the state is broken; comparing with "" makes a
        // failure print the text that came back.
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
        // If the fixture did not contain exactly this text, nothing would be replaced and the name
        // check below would fail. The name takes 10485760 bytes, which leaves the file below the
        // 16 MB above which a store is not read at all.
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
    // 18 is the length of "Number of messages"; the new name lacks the final s. The value stays,
    // but under a key that nobody asks for.
    wrongName.replace(wrongName.find("Number of messages"), 18, "Number of message");
    std::string negative = sound;
    // Relies on the count being the first "=1" in the text, so "Number of messages=1" becomes
    // "Number of messages=-1" and the options stay as they are.
    negative.replace(negative.find("=1"), 2, "=-1");
    struct Row {
        const char* name;
        std::string text;
        // False where the [Configuration] section cannot be recognised either. Further boxes may
        // then follow the first, so their number is not checked.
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
        // An ASSERT, because front() on an empty list in the next check would be undefined
        // behaviour.
        ASSERT_FALSE(session.prompts.boxes.empty()) << "never a silent first start";
        EXPECT_EQ(session.prompts.Texts().front(), corrupt);
        if (row.optionsReadable) {
            EXPECT_EQ(session.prompts.boxes.size(), 1u);
            EXPECT_EQ(session.state.showTooltips, 0) << "not a first start: the options are read";
        }
        EXPECT_EQ(session.state.globalError, 0);
        // The copy is compared with the raw bytes, so the marks and the NUL bytes of the UTF-16
        // row must survive as well.
        EXPECT_EQ(ReadAll(file.path + QStringLiteral(".damaged")).toStdString(), row.text);
        ConfFileProfileStore reread(file.path.toStdString());
        EXPECT_EQ(reread.GetProfileInt("Configuration", "Number of messages", -9), 0);
    }
    // A file with nothing in it but blank lines and comments is a first start.
    StoreFile empty;
    // An empty section header also counts as nothing, so neither a box nor a copy may come from
    // it.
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
        // Skips the options, which are the same in all three texts, so that the trace shows the
        // part that differs.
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
    // "Tea\x00 and cake" has to load as "Tea": the value is shortened but not empty, so this is
    // not damage.
    file.Write(options + "[Dazuvuzs]\nDazuvuzName0=Tea\\x00 and cake\nDazuvuzText0=Make\\x00 tea\n" + rest);
    // The first round reads the file written by hand, the second what the first round saved.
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
        // The length 4 has to be given, as the constructor would otherwise stop at the NUL and
        // there would be nothing left to test.
        store.WriteProfileString("Dazuvuzs", "DazuvuzName0", std::string("Te\0a", 4));
        // Read back before Commit, so the value is already cut when it is set and not only when it
        // is written.
        EXPECT_EQ(store.GetProfileString("Dazuvuzs", "DazuvuzName0", ""), "Te");
        EXPECT_EQ(store.Commit(), 1);
    }
    // The line break is part of the search, so a line that still read "DazuvuzName0=Tea" would not
    // count.
    EXPECT_EQ(ReadAll(file.path).count("DazuvuzName0=Te\n"), 1);
}

TEST(ConfFileStore, AReadOnlyStoreIsNeverRewritten) {
    // Also as root, who could write it: the user who made it read-only means it.
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "through a link" : "the file itself");
        StoreFile file;
        QTemporaryDir dotfiles;
        // The file that really holds the data. Its mode decides, also when the store is opened
        // through a link whose own folder is writable.
        const QString target = linked ? dotfiles.filePath(QStringLiteral("Dazuvuz.conf")) : file.path;
        ASSERT_TRUE(QFile::copy(QStringLiteral(STORE_FIXTURES "/three-valid-messages.conf"), target));
        ASSERT_EQ(::chmod(target.toUtf8().constData(), 0444), 0);
        if (linked) {
            ASSERT_TRUE(QFile::link(target, file.path));
        }
        // Taken before the load, so the comparison at the end covers both the load and the save.
        const QByteArray before = ReadAll(target);

        Session session;
        ConfFileProfileStore store(file.path.toStdString());
        LoadProfile(session.state, store, session.prompts, session.clock);
        EXPECT_TRUE(session.prompts.boxes.empty()) << "it loads as any store";
        ASSERT_EQ(session.state.table.count, 3);
        session.state.table.RemoveAt(0);
        EXPECT_EQ(SaveProfile(session.state, store, session.prompts), 0);
        EXPECT_EQ(session.prompts.Texts(), std::vector<std::string>{kSaveError});
        EXPECT_EQ(session.state.globalError, 1);

        EXPECT_EQ(ReadAll(target), before) << "byte-identical";
        EXPECT_EQ(ModeOf(target), 0444u);
        // Putting a new file in place of the path would need no write permission on the old one,
        // but it would turn a link into a regular file.
        EXPECT_EQ(QFileInfo(file.path).isSymLink(), linked);
        EXPECT_EQ(QDir(file.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1)
            << "nothing left beside it";
    }
}

TEST(ConfFileStore, WhenTheDamagedCopyCannotBeMadeTheUserIsToldAndTheStoreKept) {
    struct Row {
        const char* name;
        // Puts an obstacle at the path where the copy would go, and returns whether that worked.
        std::function<bool(const QString& damaged)> block;
    };
    const Row rows[] = {
        {"a directory in its place", [](const QString& damaged) { return QDir().mkpath(damaged); }},
        {"a pipe in its place",
         [](const QString& damaged) { return ::mkfifo(damaged.toUtf8().constData(), 0600) == 0; }},
        {"an older copy made read-only",
         [](const QString& damaged) {
             // "older copy" is 10 bytes, so any other result of write is a failed setup. The file
             // is made read-only last, after its content is written.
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
        // The order matters too: first the box about the damage, then the one saying that no copy
        // could be made, with the full path.
        const std::vector<std::string> expected = {
            tooLarge, "A copy of the damaged message data could not be made:\n" + damaged.toStdString() +
                          "\nThe message data is left as it is: nothing will be saved until the program "
                          "is restarted."};
        EXPECT_EQ(session.prompts.Texts(), expected);
        EXPECT_EQ(session.state.globalError, 1);
        EXPECT_EQ(ReadAll(file.path).toStdString(), text) << "the damaged store is the only copy";

        // A later save, as an option toggle makes, fails and leaves it as well.
        session.state.showTooltips = 0;
        // The file itself is writable, so it is the failed copy that forbids this save. Writing
        // now would destroy the only record of the messages.
        EXPECT_EQ(SaveProfile(session.state, store, session.prompts), 0);
        // Both calls used the same prompts, so the earlier two boxes are still in the list and
        // only the last one belongs to this save.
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
    // Set by chmod after the file exists, because the process's umask may take bits away when a
    // file is created.
    ASSERT_EQ(::chmod(damaged.toUtf8().constData(), 0666), 0);
    const std::string text = "[Configuration]\nNumber of messages=three\n[Dazuvuzs]\nDazuvuzText0=private\n";
    file.Write(text);
    // Three different modes tell the cases apart: 0666 would mean that the older copy's mode was
    // kept, 0644 that the store's was taken over. Only 0600 is right for the copy.
    ASSERT_EQ(::chmod(file.path.toUtf8().constData(), 0644), 0);
    Session session;
    session.Load(file.path);
    EXPECT_EQ(ReadAll(damaged).toStdString(), text);
    EXPECT_EQ(ModeOf(damaged), 0600u);
    EXPECT_EQ(ModeOf(file.path), 0644u) << "the store keeps its own";
}

TEST(ConfFileStore, TheStoreIsWhereTheSystemsBytesSay) {
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    // The value is copied because the setenv calls below may invalidate the memory that getenv's
    // pointer leads to.
    const std::string kept = previous ? previous : "";
    QTemporaryDir home;
    // Neither the FE byte nor a C3 at the end is valid UTF-8, so a path that went through a text
    // conversion would come out changed. The folder need not exist, as only the built path is
    // compared.
    const std::string odd = home.path().toStdString() + "/conf\xFEig \xC3";
    setenv("XDG_CONFIG_HOME", odd.c_str(), 1);
    EXPECT_EQ(ProfileFilePath("Ruvello by Brannik", "Daz\xFFuvuz").string(),
              odd + "/Ruvello by Brannik/Daz\xFFuvuz.conf");
    // A relative path is no config folder (XDG Base Directory): the home folder's is used.
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    const char* homeFolder = std::getenv("HOME");
    // Without a home folder in the environment there is nothing to compare with, so this part is
    // skipped.
    if (homeFolder && *homeFolder) {
        EXPECT_EQ(ProfileFilePath("M", "A"), std::filesystem::path(homeFolder) / ".config" / "M" / "A.conf");
    }
    // The old pointer is only tested here, not read: null means that the variable was not set at
    // all, which differs from being set to an empty text.
    if (previous)
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}
