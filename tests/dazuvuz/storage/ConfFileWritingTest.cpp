/*
 * Runs ConfFileProfileStore against real files and checks what is on disk afterwards: contents,
 * spelling, order, links, modes, and the files beside the store. A test first arranges the path,
 * then builds a store on it and either drives LoadProfile and SaveProfile through a Session or
 * calls WriteProfileInt and Commit directly. The arrangement has to come before the load, because
 * a load may itself save, as it does when no store exists yet. A refused save shows in the result
 * 0, in kSaveError among the session's prompts and in globalError being 1. The last test leaves
 * single cases behind and feeds random text through ConfFile::Read and ConfFile::Encode, and
 * partly through store files, to show that saving loses no value and settles after one pass.
 */
#include "FileSizeLimit.h"
#include "FixedText.h"
#include "StoreFileHarness.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <functional>
#include <random>

#include <fcntl.h>
#include <unistd.h>

// SaveProfile is not called here: the load alone has to end in the one save error, since it finds
// no usable store and tries to save.
TEST(ConfFileStore, DirectoryInPlaceOfTheFileIsAFailedSave) {
    StoreFile file;
    // Makes a directory at the very path where the store expects its file.
    ASSERT_TRUE(QDir().mkpath(file.path));
    Session session;
    ConfFileProfileStore store(file.path.toStdString());
    LoadProfile(session.state, store, session.prompts, session.clock);
    // Comparing the whole list also shows that no other box came up before or after this one.
    EXPECT_EQ(session.prompts.Texts(), std::vector<std::string>{kSaveError});
    EXPECT_EQ(session.state.globalError, 1);
    // True does not mean that a copy was made: the next check shows that none exists.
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
    // Read after the load, so that the comparison at the end covers the later save alone.
    const QByteArray before = ReadAll(file.path);

    // Three texts of 900 characters ask for 2700, well past the 1024 that the limit below is
    // given.
    for (int i = 0; i < 3; ++i)
        CopyToFixed(session.state.table.entries[i].text, std::string(900, 'x'));
    // Neither 0 nor 1, the two results these tests expect of SaveProfile, so a result that was
    // never assigned cannot pass.
    int result = -1;
    {
        // The limit lives only in this block, so the checks below run after it has gone.
        const FileSizeLimit fullDisk(1024);
        // Without a limit in force the save would simply succeed, and the test would say nothing
        // about a full disk.
        ASSERT_TRUE(fullDisk.Active());
        result = SaveProfile(session.state, store, session.prompts);
    }

    EXPECT_EQ(result, 0);
    EXPECT_EQ(session.prompts.Texts(), std::vector<std::string>{kSaveError});
    EXPECT_EQ(session.state.globalError, 1);
    // A save that truncated the file and then ran out of room would show here as shorter or
    // different bytes.
    EXPECT_EQ(ReadAll(file.path), before);
}

// A file that exists but cannot be read must not be taken for a missing one, because a missing one
// is replaced by a new store.
TEST(ConfFileStore, UnreadableFileIsNeverOverwritten) {
    StoreFile file;
    // A link that points at itself exists but cannot be read.
    ASSERT_TRUE(QFile::link(file.path, file.path));
    Session session;
    ConfFileProfileStore store(file.path.toStdString());
    LoadProfile(session.state, store, session.prompts, session.clock);
    EXPECT_EQ(session.prompts.Texts(), std::vector<std::string>{kSaveError});
    EXPECT_EQ(session.state.globalError, 1);
    // isSymLink looks at the link itself, so it works although the link leads nowhere. A file
    // written or renamed onto the path would make it false.
    EXPECT_TRUE(QFileInfo(file.path).isSymLink());
}

// A leftover goes only if it meets each condition at once: a leading dot, this store's name,
// ".partial-", exactly six letters or digits, enough age, and being a file and not a link.
TEST(ConfFileStore, SavingRemovesOnlyItsOwnStaleTemporaries) {
    struct Row {
        const char* name;
        // Whether the file's modification time is set back an hour before the commit.
        bool stale;
        bool survives;
    };
    // The rows near the end miss by one detail each: five characters, seven, a dash among the six,
    // another store's name, or a fresh time. Only the last row meets all the conditions and is
    // removed.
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
        // The bytes must reach the file before its time is set: a write from the buffer at close
        // would make the file new again.
        leftover.flush();
        if (row.stale)
            leftover.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime);
    }
    // A link of a temporary's shape, to a stale file, is not ours to remove.
    const QString link = file.dir.filePath(QStringLiteral(".Dazuvuz.conf.partial-l1N2k3"));
    // The target is an hour old, so a sweep that followed the link would see a stale file. Only a
    // look at the link itself spares it.
    ASSERT_TRUE(QFile::link(file.dir.filePath(QStringLiteral("Dazuvuz.conf.backup")), link));
    ConfFileProfileStore store(file.path.toStdString());
    store.WriteProfileInt("Configuration", "Tooltips", 1);
    EXPECT_EQ(store.Commit(), 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(QFile::exists(file.dir.filePath(QString::fromUtf8(row.name))), row.survives);
    }
    // Asks about the link itself, since its target survives in any case.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // The save itself leaves nothing behind but the store: every row but the removed one, the
    // link and the store.
    EXPECT_EQ(QDir(file.dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
              static_cast<qsizetype>(std::size(rows)) - 1 + 1 + 1);
}

// A store sweeps its folder of stale temporaries at its first save there, not at every save;
// when a link on the way leads the path to another folder, that folder is swept in turn.
TEST(ConfFileStore, EachFolderASaveReachesIsSweptOfStaleTemporaries) {
    QTemporaryDir dir;
    const QString stale = QStringLiteral("/.Dazuvuz.conf.partial-a1B2c3");
    // An ASSERT inside the lambda leaves only the lambda: the failure is recorded, but the test
    // goes on after the call.
    const auto leaveStale = [&](const QString& folder) {
        QFile leftover(folder + stale);
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("a killed writer's bytes");
        leftover.flush();
        // Comes after the flush, because later writing would bring the time back to now.
        leftover.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    };
    const QString first = dir.filePath(QStringLiteral("first"));
    const QString second = dir.filePath(QStringLiteral("second"));
    const QString place = dir.filePath(QStringLiteral("place"));
    ASSERT_TRUE(QDir().mkdir(first) && QDir().mkdir(second));
    // The store is given a path through this link, so its folder can change while the path it
    // holds stays the same.
    ASSERT_TRUE(QFile::link(first, place));
    leaveStale(first);
    ConfFileProfileStore store((place + QStringLiteral("/Dazuvuz.conf")).toStdString());
    store.WriteProfileInt("Configuration", "Tooltips", 1);
    ASSERT_EQ(store.Commit(), 1);
    EXPECT_FALSE(QFile::exists(first + stale));
    // The link now leads to the second folder.
    leaveStale(second);
    // Removing the path takes away the link and not the first folder, and the name is then free
    // for the new link.
    ASSERT_TRUE(QFile::remove(place) && QFile::link(second, place));
    // Nothing was written since the last commit, yet this one must still make the store in the
    // second folder, as the last check shows.
    ASSERT_EQ(store.Commit(), 1);
    EXPECT_FALSE(QFile::exists(second + stale));
    EXPECT_TRUE(QFile::exists(second + QStringLiteral("/Dazuvuz.conf")));
}

// The file starts with names in lower case and with plain spaces. Reading matches them regardless
// of case, and the write must replace the old line instead of adding a second one.
TEST(ConfFileStore, AKeyIsWrittenAsTheProgramSpellsIt) {
    StoreFile file;
    file.Write("[configuration]\nnumber of messages=1\n");
    {
        ConfFileProfileStore store(file.path.toStdString());
        // The default of -9 is not in the file, so getting 1 proves that the key was found under
        // its other spelling.
        ASSERT_EQ(store.GetProfileInt("Configuration", "Number of messages", -9), 1);
        store.WriteProfileInt("Configuration", "Number of messages", 2);
        EXPECT_EQ(store.Commit(), 1);
    }
    const QByteArray written = ReadAll(file.path);
    // The line breaks on both sides pin a whole line, so neither a longer key nor a longer value
    // such as 20 would match.
    EXPECT_EQ(written.count("\nNumber%20of%20messages=2\n"), 1) << written.toStdString();
    // The count is case-sensitive: it finds the old spelling and not the new "Number".
    EXPECT_EQ(written.count("number"), 0);
}

// A store writes a name as its last write spelled it, once, and each commit writes what the
// writes before it left, also where only the spelling changed.
TEST(ConfFileStore, ANameWrittenInTurnsOfSpellingIsWrittenAsTheLastWriteSpellsIt) {
    StoreFile file;
    ConfFileProfileStore store(file.path.toStdString());
    // Each row is one write and the full text of the file after its commit. The second row changes
    // only the spelling and keeps the value 1, so a commit that compared values alone would leave
    // the old text. The last row changes only the value.
    const struct {
        const char* section;
        const char* key;
        int value;
        const char* file;
    } writes[] = {
        {"Configuration", "Tooltips", 1, "[Configuration]\nTooltips=1\n"},
        {"configuration", "TOOLTIPS", 1, "[configuration]\nTOOLTIPS=1\n"},
        {"Configuration", "Tooltips", 3, "[Configuration]\nTooltips=3\n"},
        {"Configuration", "Tooltips", 4, "[Configuration]\nTooltips=4\n"},
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.file);
        store.WriteProfileInt(write.section, write.key, write.value);
        // Reads with a spelling that no row writes, and before the commit, so a pending write must
        // already be visible under any letter case.
        EXPECT_EQ(store.GetProfileInt("CONFIGURATION", "tooltips", -9), write.value);
        ASSERT_EQ(store.Commit(), 1);
        EXPECT_EQ(ReadAll(file.path).toStdString(), write.file);
    }
    // Between two commits, all spellings in turn.
    store.WriteProfileInt("Configuration", "Tooltips", 5);
    // The three writes differ in spelling but name one value, so the commit must leave a single
    // line, with the last spelling and the last number.
    store.WriteProfileInt("configuration", "TOOLTIPS", 6);
    store.WriteProfileInt("Configuration", "Tooltips", 7);
    ASSERT_EQ(store.Commit(), 1);
    EXPECT_EQ(ReadAll(file.path).toStdString(), "[Configuration]\nTooltips=7\n");
}

// A save writes the same names in the same order each time, but a commit takes the writes
// before it in any order, and in any section.
TEST(ConfFileStore, WritesInAnotherOrderThanBeforeReachTheirOwnValues) {
    StoreFile file;
    ConfFileProfileStore store(file.path.toStdString());
    store.WriteProfileInt("Configuration", "Tooltips", 1);
    store.WriteProfileInt("Configuration", "Show warnings", 2);
    store.WriteProfileInt("Dazuvuzs", "DazuvuzDay0", 3);
    ASSERT_EQ(store.Commit(), 1);
    // The same key names now go to the opposite sections, and in another order. A value matched by
    // key alone, or by its position among the writes, would land in the wrong place.
    store.WriteProfileInt("Dazuvuzs", "Tooltips", 4);
    store.WriteProfileInt("Configuration", "DazuvuzDay0", 5);
    store.WriteProfileInt("Configuration", "Tooltips", 6);
    ASSERT_EQ(store.Commit(), 1);
    // Both sections and keys come out sorted, not in the order of writing. "Show warnings" in
    // Configuration and "DazuvuzDay0" in Dazuvuzs were not written again and keep 2 and 3.
    EXPECT_EQ(ReadAll(file.path).toStdString(),
              "[Configuration]\nDazuvuzDay0=5\nShow%20warnings=2\nTooltips=6\n\n"
              "[Dazuvuzs]\nDazuvuzDay0=3\nTooltips=4\n");
}

// A save through a link must change the file it leads to. Replacing the link with a new file would
// leave the real store out of date.
TEST(ConfFileStore, ALinkedStoreStaysLinkedAndEveryStoreKeepsItsMode) {
    struct stat info {};
    // A relative link is read from the link's folder, never from the working folder.
    for (const bool relative : {false, true}) {
        SCOPED_TRACE(relative ? "relative link" : "absolute link");
        StoreFile file;
        QTemporaryDir dotfiles;
        const QString target = dotfiles.filePath(QStringLiteral("Dazuvuz.conf"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(STORE_FIXTURES "/three-valid-messages.conf"), target));
        // Differs from the 0600 that a new store gets, so the check below can tell a kept mode
        // from a default one.
        ASSERT_EQ(::chmod(target.toUtf8().constData(), 0644), 0);
        // The relative text is worked out from the folder that will hold the link, since that is
        // where the system resolves it from.
        const QString linkText = relative ? QDir(file.dir.path()).relativeFilePath(target) : target;
        ASSERT_EQ(::symlink(linkText.toUtf8().constData(), file.path.toUtf8().constData()), 0);

        Session session;
        ConfFileProfileStore store(file.path.toStdString());
        LoadProfile(session.state, store, session.prompts, session.clock);
        ASSERT_EQ(session.state.table.count, 3);
        // Gives the save a real change: the count goes from 3 to 2, which the reread below looks
        // for.
        session.state.table.RemoveAt(0);
        EXPECT_EQ(SaveProfile(session.state, store, session.prompts), 1);

        EXPECT_TRUE(QFileInfo(file.path).isSymLink());
        // symLinkTarget gives an absolute path for a relative link too, so one comparison serves
        // both rounds.
        EXPECT_EQ(QFileInfo(file.path).symLinkTarget(), target);
        // Opens the target by its own path, so the new count must be in the linked file itself.
        ConfFileProfileStore reread(target.toStdString());
        EXPECT_EQ(reread.GetProfileInt("Configuration", "Number of messages", -9), 2);
        ASSERT_EQ(::stat(target.toUtf8().constData(), &info), 0);
        // The mask drops the file type bits and keeps the permissions with the setuid, setgid and
        // sticky bits.
        EXPECT_EQ(info.st_mode & 07777, 0644u);
        EXPECT_EQ(QDir(dotfiles.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
            << "no temporary left";
    }

    // A new store is the user's alone.
    StoreFile fresh;
    Session first;
    ConfFileProfileStore created(fresh.path.toStdString());
    // No file exists at this path, so the load creates it, and the mode checked next is the one a
    // store picks by itself.
    LoadProfile(first.state, created, first.prompts, first.clock);
    ASSERT_EQ(::stat(fresh.path.toUtf8().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(ConfFileStore, AReadOnlyStoreIsNeverRewritten) {
    // Also as root, who could write it: the user who made it read-only means it.
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "through a link" : "the file itself");
        StoreFile file;
        QTemporaryDir dotfiles;
        const QString target = linked ? dotfiles.filePath(QStringLiteral("Dazuvuz.conf")) : file.path;
        ASSERT_TRUE(QFile::copy(QStringLiteral(STORE_FIXTURES "/three-valid-messages.conf"), target));
        // Set after the copy, so that the test does not depend on the mode the fixture has.
        ASSERT_EQ(::chmod(target.toUtf8().constData(), 0444), 0);
        if (linked) {
            ASSERT_TRUE(QFile::link(target, file.path));
        }
        const QByteArray before = ReadAll(target);

        Session session;
        ConfFileProfileStore store(file.path.toStdString());
        LoadProfile(session.state, store, session.prompts, session.clock);
        EXPECT_TRUE(session.prompts.boxes.empty()) << "it loads as any store";
        ASSERT_EQ(session.state.table.count, 3);
        // The table now differs from the file, so the save has something to write and has to
        // refuse it.
        session.state.table.RemoveAt(0);
        EXPECT_EQ(SaveProfile(session.state, store, session.prompts), 0);
        EXPECT_EQ(session.prompts.Texts(), std::vector<std::string>{kSaveError});
        EXPECT_EQ(session.state.globalError, 1);

        EXPECT_EQ(ReadAll(target), before) << "byte-identical";
        // A store made writable for the save, or replaced by a new file, would show in its mode.
        EXPECT_EQ(ModeOf(target), 0444u);
        // Works both ways: the link must still be a link, and the plain file must not have become
        // one.
        EXPECT_EQ(QFileInfo(file.path).isSymLink(), linked);
        EXPECT_EQ(QDir(file.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1)
            << "nothing left beside it";
    }
}

// Root started on another user's store (sudo -E, su without -): nothing of that user's is
// written, neither through that user's link nor into that user's folder.
TEST(ConfFileStore, RootNeverWritesAnotherUsersStoreNorMakesFilesInTheirFolder) {
    // Only root may give files away, so the rows below cannot be set up by another user.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the store to another user";
    constexpr uid_t kOtherUser = 65534;
    struct Row {
        const char* name;
        // Turns a sound store in root's own folder into the row's case. It gets the folder, the
        // store's path and the path of a file of root's in another folder.
        std::function<void(const QString& folder, const QString& store, const QString& precious)> make;
        bool damaged = false; // a store whose repair needs a copy beside it
    };
    // lchown changes a link itself and not the file it leads to. The link row needs this: chown
    // would give away the precious file instead. The same number serves as user and group.
    const auto give = [](const QString& path, uid_t owner) {
        ASSERT_EQ(::lchown(path.toUtf8().constData(), owner, owner), 0);
    };
    const std::string sound =
        ReadAll(QStringLiteral(STORE_FIXTURES "/three-valid-messages.conf")).toStdString();
    const Row rows[] = {
        {"the store is the other user's",
         [&](const QString&, const QString& store, const QString&) { give(store, kOtherUser); }},
        {"the store is the other user's link to a file of root's",
         [&](const QString&, const QString& store, const QString& precious) {
             // The name has to be free first, since QFile::link does not replace an existing file.
             ASSERT_TRUE(QFile::remove(store));
             ASSERT_TRUE(QFile::link(precious, store));
             give(store, kOtherUser);
         }},
        {"the folder is the other user's",
         [&](const QString& folder, const QString&, const QString&) { give(folder, kOtherUser); }},
        {"no store yet, in the other user's folder",
         [&](const QString& folder, const QString& store, const QString&) {
             // With the store gone, the load takes the path of a first start and tries to save by
             // itself.
             ASSERT_TRUE(QFile::remove(store));
             give(folder, kOtherUser);
         }},
        {"a damaged store in the other user's folder",
         [&](const QString& folder, const QString& store, const QString&) {
             QFile damaged(store);
             ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
             damaged.write("[Configuration]\nNumber of messages=101\nActivated messages=1\nTooltips=1\n"
                           "Show warnings=1\nShow minimized=0\n[Dazuvuzs]\nDazuvuzText0=mine\n");
             // Closing writes out the buffered text, so the file is complete before it changes
             // hands.
             damaged.close();
             give(store, kOtherUser);
             give(folder, kOtherUser);
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StoreFile file;
        file.Write(sound);
        QTemporaryDir elsewhere;
        const QString precious = elsewhere.filePath(QStringLiteral("precious"));
        {
            QFile out(precious);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(sound.data(), static_cast<qint64>(sound.size()));
        }
        ASSERT_EQ(::chmod(precious.toUtf8().constData(), 0644), 0);
        // Must run after both files exist and before the listing and the bytes below are taken, so
        // that these show the state the store finds.
        row.make(file.dir.path(), file.path, precious);
        const QStringList before =
            QDir(file.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        // Empty when there is no store, which is how the expected prompts below recognise a first
        // start.
        const QByteArray storeBefore = ReadAll(file.path);
        const QFileInfo infoBefore(file.path);

        Session session;
        ConfFileProfileStore store(file.path.toStdString());
        LoadProfile(session.state, store, session.prompts, session.clock);
        // Changes a setting so that the save has something new to write.
        session.state.showMinimized = 1;
        SaveProfile(session.state, store, session.prompts);

        // A first start saves at once, and fails; a damaged store is not repaired without its
        // copy, and the save after it fails.
        std::vector<std::string> expected = {kSaveError};
        // For the damaged store, the load reports kTooLarge and then the copy it could not make,
        // and SaveProfile adds the save error. With no store, the load and SaveProfile each fail
        // once, hence the same text twice.
        if (row.damaged)
            expected = {kTooLarge, CopyNotMade(file.path + QStringLiteral(".damaged")), kSaveError};
        else if (storeBefore.isEmpty())
            expected = {kSaveError, kSaveError};
        EXPECT_EQ(session.prompts.Texts(), expected);
        EXPECT_EQ(session.state.globalError, 1);
        // Names are compared and not just counted, so a temporary that took the place of another
        // file would show too.
        EXPECT_EQ(QDir(file.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before)
            << "nothing made beside it";
        EXPECT_EQ(ReadAll(file.path), storeBefore);
        EXPECT_EQ(QFileInfo(file.path).ownerId(), infoBefore.ownerId());
        EXPECT_EQ(ReadAll(precious).toStdString(), sound) << "root's own file, where a link pointed";
    }
}

namespace {
// A store file as hands and other programs leave it: sections and keys spelled in many ways
// (letter case, escapes good and bad, "/" in names, [General] keys that name a section's key),
// repeated names, values with escapes, and lines that are none of these.
std::string RandomStoreText(std::mt19937& random) {
    // The empty name gives the line "[]". "%2F" stands for "/" within a name, while "x%zz" holds
    // an escape that is not valid.
    static const char* const sections[] = {
        "General",     "general", "Configuration", "CONFIGURATION", "Dazuvuzs",  "",     "%General",
        "General%2FX", "A%2FB",   "a%2f",          "%2F",           "Gen%65ral", "x%zz", " Padded "};
    // Some keys can reach the same value by two ways: "DazuvuzName0" under [Dazuvuzs], and
    // "Dazuvuzs%2FDazuvuzName0" where no section's name is put before it.
    static const char* const keys[] = {"Tooltips",
                                       "tooltips",
                                       "General%2FTooltips",
                                       "general%2Ftooltips",
                                       "Dazuvuzs%2FDazuvuzName0",
                                       "DazuvuzName0",
                                       "Configuration%2FTooltips",
                                       "%2FX",
                                       "X",
                                       "A%2F",
                                       "A%2FB%2Fc",
                                       "B%2Fc",
                                       "c",
                                       "%00",
                                       "%zz",
                                       "%4",
                                       "K%41",
                                       "General",
                                       "General%2F",
                                       "%2F",
                                       "a b",
                                       "%20a"};
    // A doubled backslash here is a single one in the file. "\xC3" is one raw byte that begins a
    // UTF-8 sequence and is not followed by the rest.
    static const char* const values[] = {"1",     "0",    "",  "\\x00a", "a\\", "\\s1 ",
                                         "x\\ny", "\xC3", "=", "[x]",    "%41", "\\t"};
    static const char* const others[] = {"junk", "; comment", "", "=no key", "[unclosed"};
    // Takes the list by reference, so it stays an array and std::size can count it. A list passed
    // as a pointer would not compile.
    const auto pick = [&random](const auto& list) { return std::string(list[random() % std::size(list)]); };
    std::string text;
    // Gives 1 to 30 lines, so the text is never empty.
    const int lines = 1 + static_cast<int>(random() % 30);
    for (int i = 0; i < lines; ++i) {
        // On average one line in eight is a section header and one is a stray line. The other six
        // are key lines, so sections hold several keys and names repeat.
        switch (random() % 8) {
        case 0:
            text += "[" + pick(sections) + "]\n";
            break;
        case 1:
            text += pick(others) + "\n";
            break;
        default:
            text += pick(keys) + "=" + pick(values) + "\n";
            break;
        }
    }
    return text;
}
} // namespace

// What a save writes reads back as the values it was made from, whatever the file was, and a
// second save changes nothing and needs no copy beside. Every 20th file goes through the store's
// own files; the others through the codec alone.
TEST(ConfFileStore, WhatASaveWritesReadsBackAsTheSameValues) {
    // The fixed seed gives the same numbers in each run, so a failing round comes back when the
    // test is run again.
    std::mt19937 random(33);
    int changed = 0;
    for (int round = 0; round < 2000; ++round) {
        const std::string original = RandomStoreText(random);
        // The generated text is printed with any failure in its round, which is the only place to
        // see it.
        SCOPED_TRACE(original);
        const ConfFile::Values values = ConfFile::Read(original).values;
        const std::string encoded = ConfFile::Encode(values);
        const ConfFile::Reading again = ConfFile::Read(encoded);
        EXPECT_EQ(again.values, values) << encoded;
        // The encoder's own output must hold no line that the reader would drop.
        EXPECT_FALSE(again.dropsLines) << encoded;
        // Differences are only counted here and judged once after the loop, over the codec and the
        // files together.
        changed += ConfFile::Encode(again.values) != encoded ? 1 : 0;
        // Rounds 0, 20, 40 and so on up to 1980 go on to the disk, 100 of the 2000.
        if (round % 20 != 0)
            continue;
        StoreFile file;
        file.Write(original);
        {
            ConfFileProfileStore first(file.path.toStdString());
            // No value was written through this store, so the commit has only what it read from
            // the file to save.
            ASSERT_EQ(first.Commit(), 1);
        }
        const std::string saved = ReadAll(file.path).toStdString();
        EXPECT_EQ(ConfFile::Read(saved).values, values);
        const QString damaged = file.path + QStringLiteral(".damaged");
        // The first save may have put a copy beside the store, as the random text can hold lines
        // that are dropped. It is removed so that a copy found below can only come from the second
        // store. The result is not checked, as there may be none.
        QFile::remove(damaged);
        {
            // A new store has to read the saved file from disk, and cannot lean on anything the
            // first one held in memory.
            ConfFileProfileStore second(file.path.toStdString());
            ASSERT_EQ(second.Commit(), 1);
        }
        EXPECT_FALSE(QFile::exists(damaged)) << "nothing to keep beside";
        changed += ReadAll(file.path).toStdString() != saved ? 1 : 0;
    }
    EXPECT_EQ(changed, 0) << "files that a second save changed";
}
