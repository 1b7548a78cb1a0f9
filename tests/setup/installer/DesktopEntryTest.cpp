#include "DesktopEntry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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
    const Row rows[] = {
        {"plain", "/home/anna/.config/autostart/Dazuvuz.exe", "\"/home/anna/.config/autostart/Dazuvuz.exe\""},
        {"UTF-8", "/home/j\xC3\xBCrgen/Dazuvuz.exe", "\"/home/j\xC3\xBCrgen/Dazuvuz.exe\""},
        {"a percent sign: started through env", "/home/anna/100%/Dazuvuz.exe",
         "env \"/home/anna/100%%/Dazuvuz.exe\""},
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
