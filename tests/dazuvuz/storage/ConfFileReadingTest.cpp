/*
 * Tests loading and saving the profile over real store files: damaged ones, ones edited by hand,
 * and things that are no regular file. Most tests write a file, load it into a Session, which
 * holds the state, the recorded prompts and the clock, and compare the boxes shown, the state, the
 * file read back and the ".damaged" copy beside it. InAFile lets the startup repair cases shared
 * with the memory store run over a file as well; its Start has to run before a case asks for
 * results.
 */
#include "EntryMaker.h"
#include "StartupRepairCases.h"
#include "StoreFileHarness.h"
#include "StoreInvariants.h"
#include "StoreSeeding.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace {
// The text with every section and key name in lower case, the values as they were.
std::string LowerCaseNames(const std::string& text) {
    std::string lowered;
    // Starts true because a text opens with a name or a section header. A "=" ends the name and a
    // line end starts the next one: "Tooltips=On\nShow" becomes "tooltips=On\nshow". Headers hold
    // no "=", so they are lowered whole.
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
    // The zero byte makes each character a 16-bit unit, low byte first: "T" becomes 54 00. This
    // holds for plain ASCII, which is what the test passes in.
    for (char c : text) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

std::string Fixture(const char* name) {
    // STORE_FIXTURES has to be a string literal, as it is joined with "/" when compiled.
    return ReadAll(QStringLiteral(STORE_FIXTURES "/") + QString::fromUtf8(name)).toStdString();
}
} // namespace

namespace {
// The profile over a real store file: the saved store is written by the store's own writer, with
// the damage made to it before, and the program starts over that file.
class InAFile final : public StartupRepairDriver {
public:
    // A driver made this way has no function to block the copy. After RefuseTheDamagedCopy, Start
    // would call the empty std::function, which throws.
    InAFile() = default;
    // With the way the copy of the store as it was is kept from being made.
    explicit InAFile(std::function<bool(const QString& damaged)> blockTheCopy)
        : block(std::move(blockTheCopy)) {}

    // Builds a sound store in memory, applies the damage, writes the result through the file store
    // and only then loads it. A failing ASSERT leaves Start alone, not the case that called it.
    void Start(const std::vector<KeyChange>& damage) override {
        MemoryProfileStore saved = ThreeSavedMessages();
        for (const KeyChange& change : damage) {
            // A change without a value removes the key, which is how a case makes a missing key.
            if (change.value)
                saved.Set(change.section, change.key, *change.value);
            else
                saved.Erase(change.section, change.key);
        }
        {
            // The writer lives in a scope of its own, so it is gone before the file is read back
            // and before the program's own store opens it.
            ConfFileProfileStore writer(file.path.toStdString());
            for (const auto& [key, value] : saved.Values()) {
                // The memory store keeps numbers and texts apart, and each goes out through the
                // matching write call, so the file looks as a normal save leaves it.
                if (const int* number = std::get_if<int>(&value))
                    ASSERT_EQ(writer.WriteProfileInt(key.first, key.second, *number), 1);
                else
                    ASSERT_EQ(writer.WriteProfileString(key.first, key.second, std::get<std::string>(value)),
                              1);
            }
            ASSERT_EQ(writer.Commit(), 1);
        }
        // Taken after the commit and before the load, which may rewrite the file. The copy and the
        // unchanged store are later compared with these bytes.
        asItWas = ReadAll(file.path).toStdString();
        ASSERT_FALSE(asItWas.empty());
        // The obstacle has to stand there before the load, because the load is what tries to make
        // the copy.
        if (refuseCopy) {
            ASSERT_TRUE(block(Damaged()));
            blockedBefore = QFileInfo(Damaged());
        }
        // The store stays open after the load, so that a later save goes through the same object,
        // as it does in the running program.
        store.emplace(file.path.toStdString());
        LoadProfile(session.state, *store, session.prompts, session.clock);
    }
    const DazuvuzState& State() override { return session.state; }
    const RecordingPrompts& Prompts() override { return session.prompts; }
    std::optional<bool> Saved() override { return std::nullopt; }
    int StoredCount() override {
        // Read through a fresh store, so what counts is what reached the file and not what the
        // open store holds in memory. The default -9 is no count a case expects, so a missing key
        // cannot pass for 0.
        return Reread().GetProfileInt(kConfigurationSection, kNumberOfMessagesKey, -9);
    }
    bool StillHolds(const std::string& section, const std::string& key) override {
        // The empty text is also the default for a missing key, so a key with an empty value
        // counts as gone.
        return !Reread().GetProfileString(section, key, "").empty();
    }
    // There is one fixed name for the copy, so the number is 0 or 1.
    int DamagedCopies() override { return QFile::exists(Damaged()) ? 1 : 0; }
    bool DamagedCopyIsTheStoreAsItWas() override { return ReadAll(Damaged()).toStdString() == asItWas; }
    // This sets a flag that Start reads, so it has no effect once Start has run.
    void RefuseTheDamagedCopy() override { refuseCopy = true; }
    std::string DamagedCopyName() override { return Damaged().toStdString(); }
    std::optional<bool> StoreIsAsItWas() override { return ReadAll(file.path).toStdString() == asItWas; }
    int SaveAnOptionToggle() override {
        // Needs Start before it, since the store does not exist until then. The result is
        // SaveProfile's own: 1 for a save, 0 for a failure.
        session.state.showTooltips = 0;
        return SaveProfile(session.state, *store, session.prompts);
    }
    QString Damaged() const { return file.path + QStringLiteral(".damaged"); }
    // Whatever stood in the copy's place stands there still.
    bool TheBlockStays() const {
        const QFileInfo now(Damaged());
        return now.isDir() == blockedBefore.isDir() && now.size() == blockedBefore.size();
    }

private:
    // The names run from "Message 0" to "Message 2" and the texts from "Text 0" to "Text 2", so a
    // case can tell by the number which message was lost or kept.
    static MemoryProfileStore ThreeSavedMessages() {
        std::vector<DazuvuzEntry> entries;
        for (int n = 0; n < 3; ++n) {
            entries.push_back(MakeEntry("Message " + std::to_string(n), 2026, 1, 1, 0, 0));
            CopyToFixed(entries.back().text, "Text " + std::to_string(n));
        }
        MemoryProfileStore saved;
        SeedStore(saved, entries);
        return saved;
    }
    ConfFileProfileStore Reread() const { return ConfFileProfileStore(file.path.toStdString()); }

    std::function<bool(const QString& damaged)> block;
    bool refuseCopy = false;
    QFileInfo blockedBefore;
    StoreFile file;
    std::string asItWas;
    Session session;
    // Empty until Start. Declared after the file, it is destroyed before it, so the store does not
    // outlive the file it stands on.
    std::optional<ConfFileProfileStore> store;
};

// Two suites, because a suite takes parameters of one type and the two sets of cases differ in
// theirs.
class StartupRepairsInAFile : public ::testing::TestWithParam<StartupRepairCase> {};
class CopyNotMadeInAFile : public ::testing::TestWithParam<CopyNotMadeCase> {};
} // namespace

// The cases shared with the profile's tests over a store in memory (StartupRepairCases.h).
TEST_P(StartupRepairsInAFile, Case) {
    InAFile driver;
    RunStartupRepairCase(driver, GetParam());
}
INSTANTIATE_TEST_SUITE_P(, StartupRepairsInAFile, ::testing::ValuesIn(kStartupRepairCases),
                         StartupRepairTestName<StartupRepairCase>);

// Each way a file can stand in the copy's place, with each case shared with the store in memory.
TEST_P(CopyNotMadeInAFile, Case) {
    // The function puts something at the path of the copy and returns whether that worked; Start
    // asserts on the result, so a row cannot go on without its obstacle.
    struct Row {
        const char* name;
        std::function<bool(const QString& damaged)> block;
    };
    const Row rows[] = {
        {.name = "a directory in its place",
         .block = [](const QString& damaged) { return QDir().mkpath(damaged); }},
        {.name = "a pipe in its place",
         .block = [](const QString& damaged) { return ::mkfifo(damaged.toUtf8().constData(), 0600) == 0; }},
        {.name = "an older copy made read-only",
         .block =
             [](const QString& damaged) {
                 // write returns the number of bytes taken, 10 for "older copy", so a short write
                 // fails the row. The permissions come last, after the content is in.
                 QFile older(damaged);
                 return older.open(QIODevice::WriteOnly) && older.write("older copy") == 10 &&
                        older.setPermissions(QFile::ReadOwner);
             }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new driver for each row brings a new file, so one row's obstacle cannot stand in the
        // way of the next.
        InAFile driver(row.block);
        RunCopyNotMadeCase(driver, GetParam());
        EXPECT_TRUE(driver.TheBlockStays());
    }
}
INSTANTIATE_TEST_SUITE_P(, CopyNotMadeInAFile, ::testing::ValuesIn(kCopyNotMadeCases),
                         StartupRepairTestName<CopyNotMadeCase>);

// Every damage a start meets in the store file, one row each: what the user is told, what is
// loaded and written back, and whether the file as it was is kept beside as ".damaged".
TEST(ConfFileStore, EachDamageIsRepairedAsDesigned) {
    // The defaults describe a start that says nothing, loads nothing and makes no copy; a row
    // names what differs. Count and storedCount are separate, because what is loaded and what is
    // written back are two results of a repair.
    struct Row {
        const char* name;
        std::string text = {}; // the store file as the start finds it (else the fixture of that name)
        std::vector<std::string> boxes = {};
        int count = 0;       // messages loaded
        int storedCount = 0; // "Number of messages" written back
        bool damagedCopy = false;
        std::optional<int> tooltips = std::nullopt; // as read from the store
        bool firstStart = false;                    // the options are those of a first start
        const char* keptKey = nullptr;              // a message key that stays in the store
    };
    // Begins with a line end, so it can be put directly behind any count: "Number of messages="
    // followed by it gives an empty count. Tooltips is 0 here while a first start sets 1, so a 0
    // after the load proves that the option was read.
    const std::string noUsableCount = "\nTooltips=0\nShow warnings=1\nShow minimized=0\n"
                                      "[Dazuvuzs]\nDazuvuzText0=only copy of my text\n";
    // A store with a usable count and all options, from which the next texts are made by one
    // change.
    const std::string sound = "[Configuration]\nNumber of messages=1\nActivated messages=1\nTooltips=0\n"
                              "Show warnings=1\nShow minimized=0\n[Dazuvuzs]\nDazuvuzName0=Tea\n"
                              "DazuvuzText0=only copy of my text\n";
    std::string wrongName = sound;
    // "Number of messages" is 18 characters long; the replacement lacks the last "s", so the count
    // is there but not under the name that is looked up.
    wrongName.replace(wrongName.find("Number of messages"), 18, "Number of message");
    std::string negative = sound;
    // The first "=1" belongs to the count, which is the first key; the later ones stay, so the
    // options remain readable.
    negative.replace(negative.find("=1"), 2, "=-1");
    // The boxes in the order they appear when neither the count nor the options can be read: first
    // the one for the corrupt store, then one for each missing option.
    const std::vector<std::string> unreadableOptions = {kCorrupt, kTooltipMissing, kWarningsMissing,
                                                        kMinimizedMissing};
    const Row rows[] = {
        {.name = "name-longer-than-buffer.conf", .count = 3, .storedCount = 3, .keptKey = "DazuvuzName0"},
        {.name = "no-messages-but-deactivated.conf"},
        {.name = "three-valid-messages.conf", .count = 3, .storedCount = 3, .keptKey = "DazuvuzName0"},
        // No message at all: nothing was deleted, so nothing is said, and it starts as the first
        // start does; what it held is kept beside all the same.
        {.name = "tooltip-flag-only.conf", .damagedCopy = true, .firstStart = true},
        {.name = "count-of-minus-1-and-no-messages.conf", .damagedCopy = true, .firstStart = true},
        {.name = "one line of junk",
         .text = "\x01\x02 not a store at all",
         .damagedCopy = true,
         .firstStart = true},
        // A count that is no usable number, beside a message.
        {.name = "a count beyond the 32-bit range",
         .text = "[Configuration]\nNumber of messages=99999999999999999999" + noUsableCount,
         .boxes = {kTooLarge},
         .damagedCopy = true,
         .tooltips = 0,
         .keptKey = "DazuvuzText0"},
        {.name = "a count in words",
         .text = "[Configuration]\nNumber of messages=three" + noUsableCount,
         .boxes = {kCorrupt},
         .damagedCopy = true,
         .tooltips = 0,
         .keptKey = "DazuvuzText0"},
        {.name = "a count with a letter",
         .text = "[Configuration]\nNumber of messages=3x" + noUsableCount,
         .boxes = {kCorrupt},
         .damagedCopy = true,
         .tooltips = 0,
         .keptKey = "DazuvuzText0"},
        {.name = "an empty count",
         .text = "[Configuration]\nNumber of messages=" + noUsableCount,
         .boxes = {kCorrupt},
         .damagedCopy = true,
         .tooltips = 0,
         .keptKey = "DazuvuzText0"},
        {.name = "the count under a wrong name",
         .text = wrongName,
         .boxes = {kCorrupt},
         .damagedCopy = true,
         .tooltips = 0,
         .keptKey = "DazuvuzText0"},
        {.name = "a negative count",
         .text = negative,
         .boxes = {kCorrupt},
         .damagedCopy = true,
         .tooltips = 0,
         .keptKey = "DazuvuzText0"},
        // The messages' section alone tells that messages were there.
        {.name = "the messages' section with a key of another name",
         .text = "[Configuration]\nTooltips=0\n[Dazuvuzs]\nmy note=buy milk\n",
         .boxes = {kCorrupt, kWarningsMissing, kMinimizedMissing},
         .damagedCopy = true,
         .tooltips = 0,
         .keptKey = "my note"},
        // No count can be found, and neither can the options.
        {.name = "a second byte-order mark",
         .text = "\xEF\xBB\xBF\xEF\xBB\xBF" + sound,
         .boxes = unreadableOptions,
         .damagedCopy = true},
        {.name = "saved as UTF-16", .text = Utf16(sound), .boxes = unreadableOptions, .damagedCopy = true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A row without a text of its own takes its name as the name of a fixture file.
        const std::string text = row.text.empty() ? Fixture(row.name) : row.text;
        // An empty text would quietly test a first start instead of the row's damage.
        ASSERT_FALSE(text.empty());
        StoreFile file;
        file.Write(text);
        Session session;
        session.Load(file.path);
        // Compares number, order and wording at once, so an extra box fails the row too.
        EXPECT_EQ(session.prompts.Texts(), row.boxes);
        EXPECT_EQ(session.state.globalError, 0) << "a damaged file is repaired, not a reason to stop";
        EXPECT_EQ(session.state.table.count, row.count);
        if (row.count > 0) {
            // The name buffer holds 200 bytes with the terminator. The check matters for the
            // fixture whose name is longer than that.
            EXPECT_LE(std::string(session.state.table.entries[0].name).size(), 199u);
        }
        if (row.tooltips) {
            EXPECT_EQ(session.state.showTooltips, *row.tooltips) << "not a first start: the options are read";
        }
        // The values of a first start. An option left over from the file, or a zero from a state
        // not filled in, would show here.
        if (row.firstStart) {
            EXPECT_EQ(session.state.messagesActivated, 1);
            EXPECT_EQ(session.state.showTooltips, 1);
            EXPECT_EQ(session.state.confirmDeletions, 1);
            EXPECT_EQ(session.state.showMinimized, 0);
        }
        const QString damaged = file.path + QStringLiteral(".damaged");
        EXPECT_EQ(QFile::exists(damaged), row.damagedCopy);
        if (row.damagedCopy) {
            // Byte for byte, so the copy holds what the user had before the repair, junk and
            // byte-order marks included.
            EXPECT_EQ(ReadAll(damaged).toStdString(), text);
        }
        // A second store reads what is on the disk now. The -9 would show that the count was not
        // written at all.
        ConfFileProfileStore reread(file.path.toStdString());
        EXPECT_EQ(reread.GetProfileInt("Configuration", "Number of messages", -9), row.storedCount);
        // The repair sets the count to 0 but leaves the message's keys, so a text such as "only
        // copy of my text" can still be found in the store itself.
        if (row.keptKey) {
            EXPECT_FALSE(reread.GetProfileString("Dazuvuzs", row.keptKey, "").empty()) << "old keys stay";
        }
    }
}

// Two lines for one value (names in other letter case, or a key of [General] that names a
// section's key) are read as the profile functions read them: the first counts. A save writes
// one line, so the file as it was is kept beside before the first save; so it is when a line
// that holds nothing readable would be dropped.
TEST(ConfFileStore, TheFirstLineForANameCountsAndTheFileIsKeptBesideBeforeASaveDropsALine) {
    struct Row {
        const char* fixture;
        const char* dropped; // the line the save drops
    };
    // In the second row %2F is the percent form of "/", so that one key names the section Dazuvuzs
    // and the key DazuvuzName0 together.
    const Row rows[] = {
        {"message-name-repeated-in-other-case.conf", "dazuvuzname0=Second"},
        {"message-name-repeated-under-general.conf", "Dazuvuzs%2FDazuvuzName0="},
        {"option-repeated-in-section-of-other-case.conf", "Tooltips=0"},
        {"line-that-is-no-value.conf", "remember to buy milk"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fixture);
        const std::string text = Fixture(row.fixture);
        // Without the line in the fixture, the check after the save that it is gone would prove
        // nothing.
        ASSERT_NE(text.find(row.dropped), std::string::npos);
        StoreFile file;
        file.Write(text);
        const QString damaged = file.path + QStringLiteral(".damaged");
        Session session;
        // Held in a variable and not left to Session::Load, because the save further down has to
        // go through the store that did the load.
        ConfFileProfileStore store(file.path.toStdString());
        LoadProfile(session.state, store, session.prompts, session.clock);
        EXPECT_TRUE(session.prompts.boxes.empty());
        EXPECT_EQ(session.state.table.count, 3);
        // The first line gives "Message 0"; "Second" would mean that the repeated name had won.
        EXPECT_STREQ(session.state.table.entries[0].name, "Message 0");
        // In the fixture with the repeated option the dropped line says 0, so 1 shows that the
        // first line counted.
        EXPECT_EQ(session.state.showTooltips, 1);
        EXPECT_FALSE(QFile::exists(damaged)) << "nothing is dropped before a save";

        // Changed so that the second session can show that the save reached the file.
        session.state.showMinimized = 1;
        EXPECT_EQ(SaveProfile(session.state, store, session.prompts), 1);
        // The copy is compared with the text from before the save, so it must be made before the
        // store is written over.
        EXPECT_EQ(ReadAll(damaged).toStdString(), text);
        // Readable and writable by its owner alone, since it holds the user's messages.
        EXPECT_EQ(ModeOf(damaged), 0600u);
        const std::string written = ReadAll(file.path).toStdString();
        EXPECT_EQ(written.find(row.dropped), std::string::npos) << written;
        // A second start over the saved file: it must be sound now, show no box and give the
        // values the first start gave.
        Session again;
        again.Load(file.path);
        EXPECT_TRUE(again.prompts.boxes.empty());
        EXPECT_STREQ(again.state.table.entries[0].name, "Message 0");
        EXPECT_EQ(again.state.showTooltips, 1);
        EXPECT_EQ(again.state.showMinimized, 1);
    }
    // Without the copy the save drops nothing: it fails, and the file stays as it is.
    StoreFile file;
    const std::string text = Fixture(rows[0].fixture);
    file.Write(text);
    // A directory under the copy's name is enough to keep the copy from being made.
    ASSERT_TRUE(QDir().mkpath(file.path + QStringLiteral(".damaged")));
    Session session;
    ConfFileProfileStore store(file.path.toStdString());
    LoadProfile(session.state, store, session.prompts, session.clock);
    session.state.showMinimized = 1;
    // The save gives 0 and shows one box. The load before it shows none, since at that point
    // nothing is lost yet.
    EXPECT_EQ(SaveProfile(session.state, store, session.prompts), 0);
    EXPECT_EQ(session.prompts.Texts(), std::vector<std::string>{kSaveError});
    EXPECT_EQ(ReadAll(file.path).toStdString(), text);
}

TEST(ConfFileStore, AFileFromATextEditorLoadsWhole) {
    struct Row {
        const char* name;
        std::string text;
    };
    // The header line is 11 characters long with its line end, which the last row relies on:
    // substr(11) cuts it off to put a header with a comment in its place.
    const std::string messages =
        "[Dazuvuzs]\nDazuvuzName0=Tea\nDazuvuzText0=Make tea\nDazuvuzDay0=1\n"
        "DazuvuzMonth0=2\nDazuvuzYear0=2027\nDazuvuzMinute0=5\nDazuvuzHour0=7\n"
        "DazuvuzShowTime0=0\nDazuvuzShowEveryTime0=0\nDazuvuzActive0=1\nShowEveryDay0=0\n";
    // Has no section header, so that a row can put it behind a count line written in the row's own
    // way.
    const std::string options = "Activated messages=1\nTooltips=1\nShow warnings=1\nShow minimized=0\n";
    // The rows hold the same message and options and differ in notation alone, so one set of
    // checks serves for all of them.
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
        // Silence is part of the result: a notation the reader did not understand would lead to a
        // repair and its box.
        EXPECT_TRUE(session.prompts.boxes.empty());
        ASSERT_EQ(session.state.table.count, 1);
        EXPECT_STREQ(session.state.table.entries[0].name, "Tea");
        EXPECT_EQ(session.state.table.entries[0].hour, 7);
    }
    for (const char* lineEnd : {"\r", "\r\n"}) {
        // For "\r" the second character is the terminator, which counts as false and gives the
        // name CR.
        SCOPED_TRACE(lineEnd[1] ? "CR LF" : "CR");
        StoreFile file;
        std::string text = "[Configuration]\nNumber of messages=1\n" + options + messages;
        std::string converted;
        // Replaces each line end and copies the other characters one by one, so the values
        // themselves stay as they were.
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

TEST(ConfFileStore, ANewerDamagedCopyReplacesTheOlderOne) {
    StoreFile file;
    const QString damaged = file.path + QStringLiteral(".damaged");
    // Both counts are beyond the 100 messages a table holds, so both starts repair. The texts
    // differ, so a copy left over from the first round fails the comparison in the second.
    for (const char* count : {"101", "102"}) {
        const std::string text = std::string("[Configuration]\nNumber of messages=") + count + "\n";
        file.Write(text);
        Session session;
        session.Load(file.path);
        EXPECT_EQ(ReadAll(damaged).toStdString(), text);
    }
    // A sound store makes no copy at all.
    ASSERT_TRUE(QFile::remove(damaged));
    // The file is now what the second repair wrote, so this start also shows that a repaired store
    // is sound and is not repaired again.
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
             // Kept in a variable because constData points into it and the calls below still need
             // it.
             const QByteArray name = path.toUtf8();
             if (::mkfifo(name.constData(), 0600) != 0)
                 return false;
             // The read end has to be opened first: with O_NONBLOCK, opening a pipe for writing
             // fails while nobody has it open for reading.
             const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
             const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
             openReadEnds.push_back(reader);
             const QByteArray store = ReadAll(QStringLiteral(STORE_FIXTURES "/three-valid-messages.conf"));
             // The whole store has to fit into the pipe's buffer, since nothing is reading yet and
             // a write that does not block may stop short. The comparison with the size catches
             // that.
             const bool written =
                 writer >= 0 &&
                 ::write(writer, store.constData(), static_cast<std::size_t>(store.size())) == store.size();
             if (writer >= 0)
                 ::close(writer); // the bytes stay in the pipe, read to their end
             // This pipe would deliver three valid messages to a plain read, so the row shows that
             // the kind of file decides and not its content.
             return reader >= 0 && written;
         }},
        {"a link to an endless device",
         [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        {"a file beyond 16 MB",
         [](const QString& path) {
             QFile out(path);
             // 16 * 1024 * 1024 + 1 is 16777217 bytes, one more than 16 MB.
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
        // Here the load gives up, unlike with a damaged file, which is repaired and leaves the
        // error at 0.
        EXPECT_EQ(session.state.globalError, 1);
        const QFileInfo after(file.path);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.size(), before.size()) << "never overwritten";
        EXPECT_EQ(session.state.table.count, 0) << "nothing read from it";
    }
    // Closed after all rows, as a pipe drops its bytes once its last end is closed.
    for (const int end : openReadEnds)
        ::close(end);
}

TEST(DamagedStoreFiles, LoadWithinTheirBuffers) {
    const QDir folder(QStringLiteral(STORE_FIXTURES "/damaged"));
    const QStringList names = folder.entryList(QDir::Files);
    // A missing folder gives an empty list, and the loop would then pass without testing anything.
    ASSERT_GE(names.size(), 6);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        StoreFile file;
        // QFile::copy does not write over an existing file, so this relies on StoreFile not having
        // made one yet.
        ASSERT_TRUE(QFile::copy(folder.filePath(name), file.path));
        // The copy takes over the fixture's permissions, which may be read-only, and the load has
        // to be able to write the repaired store.
        QFile::setPermissions(file.path, QFile::ReadOwner | QFile::WriteOwner);
        Session session;
        ConfFileProfileStore store(file.path.toStdString());
        LoadProfile(session.state, store, session.prompts, session.clock);
        // An empty text means that the loaded state keeps all the rules BrokenInvariant checks.
        EXPECT_EQ(BrokenInvariant(session.state), "");
        EXPECT_EQ(session.state.globalError, 0) << "a damaged file is repaired, not a reason to stop";
    }
}

TEST(DamagedStoreFiles, TenMegabyteNameIsCut) {
    StoreFile file;
    {
        // The scope closes the file, so all of its bytes are written out before the store opens
        // it.
        QFile out(file.path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        QByteArray text = ReadAll(QStringLiteral(STORE_FIXTURES "/three-valid-messages.conf"));
        // 10 * 1024 * 1024 is 10485760 bytes of name, which stays below 16 MB, so the file is read
        // and the name itself meets the limit.
        text.replace("DazuvuzName1=Message 1", "DazuvuzName1=" + QByteArray(10 * 1024 * 1024, 'N'));
        out.write(text);
    }
    Session session;
    ConfFileProfileStore store(file.path.toStdString());
    LoadProfile(session.state, store, session.prompts, session.clock);
    ASSERT_EQ(session.state.table.count, 3);
    // 199 bytes and the terminator fill the 200 bytes of the name. The count of 3 above shows that
    // an overlong name costs no message.
    EXPECT_EQ(std::string(session.state.table.entries[1].name), std::string(199, 'N'));
    EXPECT_EQ(BrokenInvariant(session.state), "");
}

TEST(ConfFileStore, AFileWithNothingButBlankLinesAndCommentsIsAFirstStart) {
    StoreFile empty;
    // A mark, a comment, blank lines and a header without keys: nothing in it could be lost, so no
    // copy is due.
    empty.Write("\xEF\xBB\xBF\n; nothing yet\n\n[Configuration]\n");
    Session first;
    first.Load(empty.path);
    EXPECT_TRUE(first.prompts.boxes.empty());
    EXPECT_FALSE(QFile::exists(empty.path + QStringLiteral(".damaged")));
}

TEST(ConfFileStore, AValueEndsAtANulByte) {
    const std::string options = "[Configuration]\nNumber of messages=1\nActivated messages=1\nTooltips=1\n"
                                "Show warnings=1\nShow minimized=0\n";
    // The keys of the message without its name and text, which each row below supplies itself.
    const std::string rest = "DazuvuzDay0=1\nDazuvuzMonth0=2\nDazuvuzYear0=2027\nDazuvuzMinute0=5\n"
                             "DazuvuzHour0=7\nDazuvuzShowTime0=0\nDazuvuzShowEveryTime0=0\nDazuvuzActive0=1\n"
                             "ShowEveryDay0=0\n";
    // A name or text that starts with a NUL is empty: the load sees it at once and keeps the
    // file as it was.
    const std::string startsWithNul[] = {
        options + "[Dazuvuzs]\nDazuvuzName0=\\x00Tea\nDazuvuzText0=Make tea\n" + rest,
        options + "[Dazuvuzs]\nDazuvuzName0=" + std::string(1, '\0') + "Tea\nDazuvuzText0=Make tea\n" + rest,
        options + "[Dazuvuzs]\nDazuvuzName0=Tea\nDazuvuzText0=\\x00Make tea\n" + rest,
    };
    // Covers the NUL written as the escape \x00 and as a raw byte in the name, and as an escape in
    // the text.
    for (const std::string& text : startsWithNul) {
        // The options are the same in all rows, so the trace starts behind them, where the rows
        // differ.
        SCOPED_TRACE(text.substr(options.size(), 50));
        StoreFile file;
        file.Write(text);
        Session session;
        session.Load(file.path);
        EXPECT_EQ(session.prompts.Texts(), std::vector<std::string>{kCorrupt});
        EXPECT_EQ(session.state.table.count, 0);
        EXPECT_EQ(ReadAll(file.path + QStringLiteral(".damaged")).toStdString(), text) << "untouched";
    }
    // Later in a value it ends the value there, and what is written back loads again.
    StoreFile file;
    file.Write(options + "[Dazuvuzs]\nDazuvuzName0=Tea\\x00 and cake\nDazuvuzText0=Make\\x00 tea\n" + rest);
    // The first start reads the file as edited and saves it; the second reads what that save wrote
    // and must find the same name and text.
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
        // What stood behind the NUL is not counted as lost, so neither the load nor the save keeps
        // a copy.
        EXPECT_FALSE(QFile::exists(file.path + QStringLiteral(".damaged")));
    }
    // The store itself writes a value only up to its NUL.
    {
        ConfFileProfileStore store(file.path.toStdString());
        // The length 4 is needed: built from the literal alone, the string would end at the NUL
        // and the store would have nothing to cut.
        store.WriteProfileString("Dazuvuzs", "DazuvuzName0", std::string("Te\0a", 4));
        // The value is cut as soon as it is written, before the commit, so the open store and the
        // file agree.
        EXPECT_EQ(store.GetProfileString("Dazuvuzs", "DazuvuzName0", ""), "Te");
        EXPECT_EQ(store.Commit(), 1);
    }
    // The line end is part of the search, so a name with anything behind "Te" would not match.
    EXPECT_EQ(ReadAll(file.path).count("DazuvuzName0=Te\n"), 1);
}

// A store without any message whose copy cannot be made starts as the first start does, and so
// does every start after it: there is nothing of the user's messages to keep.
TEST(ConfFileStore, AStoreWithoutMessagesWhoseCopyCannotBeMadeStartsAsAFirstStart) {
    struct Row {
        const char* name;
        std::function<bool(const QString& damaged)> block;
        // Whether the obstacle is a directory, to tell afterwards that it was not replaced.
        bool directory;
    };
    const Row rows[] = {
        {"a directory in its place", [](const QString& damaged) { return QDir().mkpath(damaged); }, true},
        {"an older copy made read-only",
         [](const QString& damaged) {
             QFile older(damaged);
             return older.open(QIODevice::WriteOnly) && older.write("older copy") == 10 &&
                    older.setPermissions(QFile::ReadOwner);
         },
         false},
    };
    // The second one holds a line that a save drops.
    for (const std::string& text : {Fixture("tooltip-flag-only.conf"),
                                    std::string("[Configuration]\nTooltips=0\nremember to buy milk\n")}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(text + row.name);
            StoreFile file;
            file.Write(text);
            const QString damaged = file.path + QStringLiteral(".damaged");
            ASSERT_TRUE(row.block(damaged));
            // The second start meets what the first one wrote with the obstacle still in place,
            // and must end the same way.
            for (int start = 0; start < 2; ++start) {
                SCOPED_TRACE(start);
                Session session;
                session.Load(file.path);
                EXPECT_TRUE(session.prompts.boxes.empty());
                EXPECT_EQ(session.state.globalError, 0);
                // The second text says Tooltips=0, so 1 shows that the first start's value was
                // taken and not the file's.
                EXPECT_EQ(session.state.showTooltips, 1);
                ConfFileProfileStore reread(file.path.toStdString());
                // The file is written even though no copy could be made. With messages at stake a
                // blocked copy makes the save fail instead, as the test of the dropped lines
                // shows.
                EXPECT_EQ(reread.GetProfileInt("Configuration", "Number of messages", -9), 0);
                EXPECT_EQ(reread.GetProfileInt("Configuration", "Tooltips", -9), 1);
            }
            EXPECT_EQ(QFileInfo(damaged).isDir(), row.directory) << "what stood there stays";
        }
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
    // Set by chmod, because the mode the file gets when it is created depends on the umask. With
    // 0666 a copy that merely wrote over the old file would stay open to everyone.
    ASSERT_EQ(::chmod(damaged.toUtf8().constData(), 0666), 0);
    // The count in words is the damage that makes the start keep a copy.
    const std::string text = "[Configuration]\nNumber of messages=three\n[Dazuvuzs]\nDazuvuzText0=private\n";
    file.Write(text);
    ASSERT_EQ(::chmod(file.path.toUtf8().constData(), 0644), 0);
    Session session;
    session.Load(file.path);
    EXPECT_EQ(ReadAll(damaged).toStdString(), text);
    // The mode comes neither from the older copy (0666) nor from the store (0644).
    EXPECT_EQ(ModeOf(damaged), 0600u);
    EXPECT_EQ(ModeOf(file.path), 0644u) << "the store keeps its own";
}
