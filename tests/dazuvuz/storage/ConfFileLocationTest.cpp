/*
 * Checks where the store file lies and that a profile saved there comes back unchanged. Both tests
 * steer ProfileFilePath through the environment variable XDG_CONFIG_HOME, which belongs to the
 * whole process, so it must be set before the path is asked for and put back or removed
 * afterwards.
 */
#include "FixedText.h"
#include "ProfileLocation.h"
#include "StoreFileHarness.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

TEST(ConfFileStore, RoundTripInTheUsersConfigFolder) {
    QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", home.path().toUtf8().constData(), 1);
    Session saved;
    {
        // This store lives only in the inner block, so the second one below has to get its values
        // from the file and not from this one's memory.
        ConfFileProfileStore store(ProfileFilePath("Ruvello by Brannik", "Dazuvuz"));
        EXPECT_EQ(store.FileName().string(),
                  home.filePath(QStringLiteral("Ruvello by Brannik/Dazuvuz.conf")).toStdString());
        LoadProfile(saved.state, store, saved.prompts, saved.clock);
        DazuvuzEntry entry{};
        // The characters that have a meaning in such a file ([ ] = ;), percent signs and non-ASCII
        // UTF-8 must all survive writing and reading.
        CopyToFixed(entry.name, "Zähne %s %n \xE2\x80\x8F \xF0\x9F\x98\x80 [x]=y;z");
        CopyToFixed(entry.text, "Line one\r\nLine two\twith tab, \"quotes\" and = signs");
        // 29 February exists in 2028, as 2028 divides by 4, so the entry's date is a real one.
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

TEST(ConfFileStore, TheStoreIsWhereTheSystemsBytesSay) {
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    // A copy, because a later setenv may make the pointer from getenv useless. Below, the pointer
    // only tells whether the variable was set.
    const std::string kept = previous ? previous : "";
    QTemporaryDir home;
    // Neither \xFE nor a lone \xC3 is valid UTF-8. A path that went through a Unicode string would
    // come back with other bytes and name another folder.
    const std::string odd = home.path().toStdString() + "/conf\xFEig \xC3";
    setenv("XDG_CONFIG_HOME", odd.c_str(), 1);
    EXPECT_EQ(ProfileFilePath("Ruvello by Brannik", "Daz\xFFuvuz").string(),
              odd + "/Ruvello by Brannik/Daz\xFFuvuz.conf");
    // A relative path is no config folder (XDG Base Directory): the home folder's is used.
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    const char* homeFolder = std::getenv("HOME");
    // The fallback can only be checked where the environment names a home folder.
    if (homeFolder && *homeFolder) {
        EXPECT_EQ(ProfileFilePath("M", "A"), std::filesystem::path(homeFolder) / ".config" / "M" / "A.conf");
    }
    if (previous)
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}
