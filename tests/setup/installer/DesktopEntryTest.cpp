/*
 * Checks the autostart entry's text in three stages: the quoting of one path, the whole entry, and
 * what a launcher makes of it. The first two tests compare strings and touch no files. The last
 * writes a shell script at an awkward path, launches the entry made for it with gio and reads back
 * the name under which the script ran. Its rows share one folder and one result file.
 */
#include "DesktopEntry.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

// Two layers of escaping apply in turn. A quote, dollar, backquote or backslash gets a backslash
// for the quoted argument, then the backslashes are doubled for the entry's value, so one
// backslash in a path becomes four. A line feed takes the value layer alone and becomes a
// backslash and n.
TEST(DesktopEntry, ExecQuotesEveryPathAsTheFormatWants) {
    struct Row {
        const char* path;
        const char* exec;
    };
    const Row rows[] = {
        {"/home/anna/.config/autostart/Dazuvuz.exe", "\"/home/anna/.config/autostart/Dazuvuz.exe\""},
        {"/home/anna/My Apps/Dazuvuz.exe", "\"/home/anna/My Apps/Dazuvuz.exe\""},
        {"/h/a\"b", "\"/h/a\\\\\"b\""},
        {"/h/$HOME`x`", "\"/h/\\\\$HOME\\\\`x\\\\`\""},
        {"/h/back\\slash", "\"/h/back\\\\\\\\slash\""},
        {"/h/100%", "\"/h/100%%\""},
        {"/h/new\nline", "\"/h/new\\nline\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(ExecArgument(row.path), row.exec);
    }
}

TEST(DesktopEntry, ExecStartsEveryPathThatAnEntryCanHoldAndNoOther) {
    struct Row {
        const char* name;
        std::string path;
        std::optional<std::string> exec; // none: no entry
    };
    // With the escapes and quotes undone, the percent rows give sh the script exec "$0" and the
    // path as $0, so the shell replaces itself with the program.
    const Row rows[] = {
        {"plain", "/home/anna/.config/autostart/Dazuvuz.exe", "\"/home/anna/.config/autostart/Dazuvuz.exe\""},
        {"UTF-8", "/home/j\xC3\xBCrgen/Dazuvuz.exe", "\"/home/j\xC3\xBCrgen/Dazuvuz.exe\""},
        {"a percent sign: started by a shell", "/home/anna/100%/Dazuvuz.exe",
         "sh -c \"exec \\\\\"\\\\$0\\\\\"\" \"/home/anna/100%%/Dazuvuz.exe\""},
        {"a percent sign and an equals sign", "/x/a=b%c/autostart/Dazuvuz.exe",
         "sh -c \"exec \\\\\"\\\\$0\\\\\"\" \"/x/a=b%%c/autostart/Dazuvuz.exe\""},
        {"a byte that is not UTF-8", "/home/anna/caf\xE9/Dazuvuz.exe", std::nullopt},
        {"a sequence cut short", "/home/anna/\xC3", std::nullopt},
        {"a surrogate", "/home/anna/\xED\xA0\x80/Dazuvuz.exe", std::nullopt},
        {"an overlong form", "/home/anna/\xE0\x80\xAF/Dazuvuz.exe", std::nullopt},
        {"a control character", "/home/anna/a\x01/Dazuvuz.exe", std::nullopt},
        {"delete", "/home/anna/a\x7F/Dazuvuz.exe", std::nullopt},
        {"no path", "", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto entry = AutostartDesktopEntry(row.path);
        // Ends the test on a mismatch, so *row.exec below is read only when it holds a value.
        ASSERT_EQ(entry.has_value(), row.exec.has_value());
        if (entry) {
            EXPECT_EQ(*entry,
                      "[Desktop Entry]\nType=Application\nName=Dazuvuz\n"
                      "Comment=Pops up your reminder messages when they are due\nExec=" +
                          *row.exec +
                          "\nIcon=net.ruvello.Dazuvuz\nTerminal=false\nX-GNOME-Autostart-enabled=true\n");
        }
    }
}

// The entry of every kind of path, started as a desktop starts it, runs the program at that
// path: reserved characters, "%" (with a field code's letters after it), "=", which a launcher
// in between could take for a variable, and the escapes of a value.
TEST(DesktopEntry, EveryPathThatAnEntryHoldsIsStartedByIt) {
#ifndef GIO
    GTEST_SKIP() << "gio is not installed: no entry can be started";
#else
    TemporaryFolder folder{"entry"};
    const std::string base = folder.path.string();
    const std::string started = base + "/started";
    struct Row {
        const char* name;
        std::string folder;
    };
    const Row rows[] = {
        {"spaces and UTF-8", "/My Apps/j\xC3\xBCrgen"},
        {"a percent sign", "/100%"},
        {"a percent sign and an equals sign", "/a=b%c"},
        {"an equals sign alone", "/a=b"},
        {"field codes", "/%f %u %%"},
        {"quotes, dollar, backquote, backslash", "/\"a'$HOME`id`\\b"},
        {"a percent sign with quotes and dollar", "/x=%\"$0\"%"},
        {"the shell's other reserved characters", "/;&|<>*?#()~[]{}!"},
        {"tab and line feed", "/a\tb\nc"},
        {"a leading equals sign and a dash", "/=-x%"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row's folder begins with a slash and is joined as text; the path operator / would
        // take it as absolute and drop base.
        const std::filesystem::path program = base + row.folder + "/Dazuvuz.exe";
        std::filesystem::create_directories(program.parent_path());
        // Printed without a line feed, so that a path holding one still compares exactly.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s' \"$0\" > '" << started << "'\n";
        std::filesystem::permissions(program, std::filesystem::perms(0755));
        const auto entry = AutostartDesktopEntry(program.string());
        ASSERT_TRUE(entry.has_value());
        const std::string entryFile = base + "/Dazuvuz.desktop";
        std::ofstream(entryFile) << *entry;
        // Without this the wait below could accept the result of the previous row.
        std::filesystem::remove(started);
        ASSERT_EQ(std::system((std::string(GIO) + " launch '" + entryFile + "'").c_str()), 0);
        std::string startedAs;
        // The launch may return before the script has written, so this polls for up to 50 times
        // 0.1 s, about 5 seconds. A missing or still empty file reads as an empty string and the
        // wait goes on.
        for (int wait = 0; wait < 50 && startedAs.empty(); ++wait) {
            usleep(100000);
            std::stringstream text;
            text << std::ifstream(started).rdbuf();
            startedAs = text.str();
        }
        EXPECT_EQ(startedAs, program.string()) << *entry;
#ifdef DESKTOP_FILE_VALIDATE
        EXPECT_EQ(std::system((std::string(DESKTOP_FILE_VALIDATE) + " '" + entryFile + "'").c_str()), 0);
#endif
    }
#endif
}
