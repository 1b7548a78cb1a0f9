#include "DesktopEntry.h"
#include "InstallerHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {
const char* kNotExisting = "Destination directory does not exist! Should it be created?";
const char* kCreateFailed = "Error in creating directory!";
const char* kCopyFailed =
    "Error in copying file!\n\nProbable error sources:\n- Destination file system is full.\n- You have no "
    "permission to copy this file to the destination directory.";
const char* kNotIdentified = "Your startup group could not be identified.\nPlease copy the file yourself.";
std::string StartFolderUnnamable(const std::string& folder) {
    return "Setup cannot install from the folder\n" + folder +
           "\n\nA name in its path holds a backslash (\\), which Setup reads as a separator between "
           "folders: it could take its files from another folder. Move Setup.exe, Dazuvuz.exe and Readme.txt "
           "into a folder without a backslash in its path and start Setup again.";
}
std::string AutostartFolderUnnamable(const std::string& folder) {
    return "Your autostart folder\n" + folder +
           "\ncannot be used: a name in its path holds a backslash (\\), which Setup reads as a separator "
           "between folders.\nPlease copy the file yourself.";
}
// The questions name the folder as the host does, below what was typed.
std::string Exists(const std::string& path, const std::string& folder) {
    return "Directory '" + path + "' already exists. Continue installation anyway?\n\nThat is the folder " +
           folder + ".";
}
std::string NotExisting(const std::string& folder) {
    return std::string(kNotExisting) + "\n\nThat is the folder " + folder + ".";
}
} // namespace

TEST(InstallerInitialise, PathsFromTheSystem) {
    InstallerHarness h;
    h.installer.Initialise();
    EXPECT_EQ(h.installer.setupError, 0);
    EXPECT_STREQ(h.installer.sourceDir, "C:\\Setup\\");
    EXPECT_STREQ(h.installer.installDir, "C:\\Program Files\\Ruvello");
    EXPECT_STREQ(h.installer.systemDir, "C:\\WINNT\\system32");
    EXPECT_STREQ(h.installer.profileDir, "C:\\WINNT\\system32\\Profiles\\anna");
}

TEST(InstallerInitialise, DriveRootAsCurrentDirectoryDoublesTheBackslash) {
    InstallerHarness h;
    h.files.SetCurrentDirectory("D:\\");
    h.installer.Initialise();
    EXPECT_STREQ(h.installer.sourceDir, "D:\\\\");
}

TEST(InstallerInitialise, FailuresSetSetupErrorSilently) {
    struct Row {
        const char* name;
        void (*breakIt)(MemoryFiles&);
    };
    const Row rows[] = {
        {"no user name", [](MemoryFiles& f) { f.failUserName = true; }},
        {"no current directory", [](MemoryFiles& f) { f.failCurrentDirectory = true; }},
        {"no system directory", [](MemoryFiles& f) { f.failSystemDirectory = true; }},
        {"current directory longer than its buffer",
         [](MemoryFiles& f) { f.SetCurrentDirectory("C:\\" + std::string(210, 'd')); }},
        {"current directory that only fits without its backslash",
         [](MemoryFiles& f) { f.SetCurrentDirectory("C:\\" + std::string(196, 'd')); }},
        {"user name making the profile path too long",
         [](MemoryFiles& f) { f.userName = std::string(180, 'u'); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InstallerHarness h;
        row.breakIt(h.files);
        h.installer.Initialise();
        EXPECT_EQ(h.installer.setupError, 1);
        h.Continue();
        EXPECT_EQ(h.installer.ChooseDirectory(), 0);
        EXPECT_EQ(h.installer.CopyFiles(), 0);
        EXPECT_EQ(h.installer.CopyToAutostart(), 0);
        EXPECT_TRUE(h.dialog.shown.empty());
        EXPECT_TRUE(h.prompts.boxes.empty());
        EXPECT_TRUE(h.progress.positions.empty());
    }
}

// A start folder that has no drive path: told once, at the first step, and nothing is read.
TEST(InstallerInitialise, AStartFolderWithoutADrivePathIsToldOnceAndNothingElseHappens) {
    InstallerHarness h;
    h.files.unnamableCurrentDirectory = "/home/anna/dl/set\\up";
    h.installer.Initialise();
    EXPECT_EQ(h.installer.setupError, 1);
    h.Continue();
    EXPECT_EQ(h.installer.ChooseDirectory(), 0);
    ASSERT_EQ(h.prompts.Texts(), std::vector<std::string>{StartFolderUnnamable("/home/anna/dl/set\\up")});
    EXPECT_EQ(h.prompts.boxes[0].title, "Error");
    EXPECT_EQ(h.prompts.boxes[0].style, MB_ICONSTOP);
    EXPECT_EQ(h.prompts.beeps.size(), 1u);
    EXPECT_EQ(h.installer.ChooseDirectory(), 0);
    EXPECT_EQ(h.installer.CopyFiles(), 0);
    EXPECT_EQ(h.installer.CopyToAutostart(), 0);
    EXPECT_EQ(h.prompts.boxes.size(), 1u) << "said once";
    EXPECT_TRUE(h.dialog.shown.empty());
    EXPECT_TRUE(h.files.created.empty());
    EXPECT_TRUE(h.progress.positions.empty());
}

TEST(ChooseDirectory, DefaultPathIsCreatedAfterTheQuestion) {
    InstallerHarness h;
    h.installer.Initialise();
    h.Continue();
    EXPECT_EQ(h.installer.ChooseDirectory(), 1);
    EXPECT_EQ(h.dialog.shown, std::vector<std::string>{"C:\\Program Files\\Ruvello"});
    ASSERT_EQ(h.prompts.Texts(), std::vector<std::string>{NotExisting("/C/Program Files/Ruvello")});
    EXPECT_EQ(h.prompts.boxes[0].style, MB_ICONSTOP | MB_YESNO);
    EXPECT_EQ(h.prompts.beeps.size(), 1u);
    EXPECT_EQ(h.files.created, (std::vector<std::string>{"C:\\Program Files", "C:\\Program Files\\Ruvello"}));
    EXPECT_EQ(h.progress.positions, (std::vector<int>{10, 20, 30}));
}

TEST(ChooseDirectory, Paths) {
    struct Row {
        const char* name;
        std::vector<std::string> typed; // one dialog round each; the script then cancels
        std::vector<int> answers;
        int expectResult;
        std::vector<std::string> expectBoxes;
        std::vector<std::string> expectCreated;
        std::vector<std::string> expectShown;
    };
    const Row rows[] = {
        {"C:\\ names the current directory of C:",
         {"C:\\"},
         {IDYES},
         1,
         {Exists("C:", "/C/Setup")},
         {},
         {"C:\\Program Files\\Ruvello"}},
        {"a single backslash is empty",
         {"\\"},
         {},
         0,
         {"Destination directory is empty!"},
         {},
         {"C:\\Program Files\\Ruvello", ""}},
        {"two trailing backslashes: last level fails, second Continue asks",
         {"C:\\new\\\\", "C:\\new\\"},
         {IDYES, IDYES},
         1,
         {NotExisting("/C/new"), kCreateFailed, Exists("C:\\new", "/C/new")},
         {"C:\\new"},
         {"C:\\Program Files\\Ruvello", "C:\\new\\"}},
        {"leading backslash on the current drive",
         {"\\a\\b"},
         {IDYES},
         1,
         {NotExisting("/C/a/b")},
         {"C:\\a", "C:\\a\\b"},
         {"C:\\Program Files\\Ruvello"}},
        {"a leading part that is a file",
         {"C:\\readme.txt\\x"},
         {IDYES},
         0,
         {NotExisting("/C/readme.txt/x"), kCreateFailed},
         {},
         {"C:\\Program Files\\Ruvello", "C:\\readme.txt\\x"}},
        {"a path naming a file",
         {"C:\\readme.txt"},
         {},
         0,
         {"File with same name exists. Choose another directory for installation!"},
         {},
         {"C:\\Program Files\\Ruvello", "C:\\readme.txt"}},
        {"declined creation reopens with the typed path",
         {"C:\\mine\\"},
         {IDNO},
         0,
         {NotExisting("/C/mine")},
         {},
         {"C:\\Program Files\\Ruvello", "C:\\mine"}},
        {"declined existing directory reopens with it",
         {"C:\\Setup"},
         {IDNO},
         0,
         {Exists("C:\\Setup", "/C/Setup")},
         {},
         {"C:\\Program Files\\Ruvello", "C:\\Setup"}},
        {"another drive: every missing level",
         {"D:\\a\\b\\c"},
         {IDYES},
         1,
         {NotExisting("/D/a/b/c")},
         {"D:\\a", "D:\\a\\b", "D:\\a\\b\\c"},
         {"C:\\Program Files\\Ruvello"}},
        {"a trailing slash goes like a trailing backslash",
         {"C:/inst/"},
         {IDYES},
         1,
         {NotExisting("/C/inst")},
         {"C:\\inst"},
         {"C:\\Program Files\\Ruvello"}},
        {"a single slash is empty",
         {"/"},
         {},
         0,
         {"Destination directory is empty!"},
         {},
         {"C:\\Program Files\\Ruvello", ""}},
        {"a path that names no folder",
         {"1:\\x"},
         {},
         0,
         {"Path '1:\\x' names no folder. Choose another directory for installation!"},
         {},
         {"C:\\Program Files\\Ruvello", "1:\\x"}},
        {"a drive that does not exist",
         {"Q:\\x"},
         {IDYES},
         0,
         {NotExisting("/Q/x"), kCreateFailed},
         {},
         {"C:\\Program Files\\Ruvello", "Q:\\x"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InstallerHarness h;
        h.files.AddDrive('D');
        h.files.WriteFile("C:\\readme.txt", "x");
        h.installer.Initialise();
        for (const std::string& path : row.typed)
            h.Type(path);
        if (row.typed.size() == 2 && row.typed[1] == "C:\\new\\")
            h.dialog.steps.back().typed.reset(); // the second round keeps the shown path
        h.prompts.answers.assign(row.answers.begin(), row.answers.end());
        EXPECT_EQ(h.installer.ChooseDirectory(), row.expectResult);
        EXPECT_EQ(h.prompts.Texts(), row.expectBoxes);
        EXPECT_EQ(h.prompts.beeps.size(), row.expectBoxes.size()) << "every box is preceded by a beep";
        EXPECT_EQ(h.files.created, row.expectCreated);
        EXPECT_EQ(h.dialog.shown, row.expectShown);
    }
}

// "C:" alone is the current directory of C:; the files go where the question said.
TEST(ChooseDirectory, TheFilesGoIntoTheFolderTheQuestionNamed) {
    for (const char* typed : {"C:\\", "C:", "c:"}) {
        SCOPED_TRACE(typed);
        InstallerHarness h;
        h.files.MakeDirectories("C:\\Users\\anna");
        h.files.resolver.currentDirectories['C'] = {"Users", "anna"};
        h.files.WriteFile("D:\\Setup\\Dazuvuz.exe", "program");
        h.files.WriteFile("D:\\Setup\\Readme.txt", "manual");
        h.files.SetCurrentDirectory("D:\\Setup");
        h.installer.Initialise();
        h.Type(typed);
        EXPECT_EQ(h.installer.ChooseDirectory(), 1);
        EXPECT_EQ(h.installer.CopyFiles(), 1);
        const std::string shown = std::string(typed) == "C:\\" ? "C:" : typed;
        EXPECT_EQ(h.prompts.Texts(), std::vector<std::string>{Exists(shown, "/C/Users/anna")});
        EXPECT_EQ(h.files.ReadFile("C:\\Users\\anna\\Dazuvuz.exe"), "program");
        EXPECT_EQ(h.files.ReadFile("C:\\Users\\anna\\Readme.txt"), "manual");
        EXPECT_FALSE(h.files.IsFile("C:\\Dazuvuz.exe")) << "not the root of C:";
    }
}

TEST(ChooseDirectory, CancelEndsWithoutAMessage) {
    InstallerHarness h;
    h.installer.Initialise();
    h.Type("C:\\x", IDCANCEL);
    EXPECT_EQ(h.installer.ChooseDirectory(), 0);
    EXPECT_TRUE(h.prompts.boxes.empty());
    EXPECT_EQ(h.progress.positions, std::vector<int>{10});
}

namespace {
InstallerHarness& Installed(InstallerHarness& h,
                            const std::string& directory = "C:\\Program Files\\Ruvello") {
    h.installer.Initialise();
    CopyToFixed(h.installer.installDir, directory);
    h.files.MakeDirectories(directory);
    return h;
}
} // namespace

TEST(CopyFiles, FirstInstallAsksNothing) {
    InstallerHarness h;
    Installed(h);
    EXPECT_EQ(h.installer.CopyFiles(), 1);
    EXPECT_TRUE(h.prompts.boxes.empty());
    EXPECT_EQ(h.progress.positions, (std::vector<int>{40, 60}));
    EXPECT_EQ(h.progress.fileLines,
              (std::vector<std::string>{"Copying file DAZUVUZ.EXE ...", "Copying file README.TXT ...", ""}));
    EXPECT_EQ(h.files.ReadFile("C:\\Program Files\\Ruvello\\Dazuvuz.exe"), "program");
    EXPECT_EQ(h.files.ReadFile("C:\\Program Files\\Ruvello\\Readme.txt"), "manual");
}

TEST(CopyFiles, Cases) {
    const std::string dir = "C:\\Program Files\\Ruvello\\";
    const std::string overwrite = "' already exists.\n\nOverwrite and continue anyway?";
    struct Row {
        const char* name;
        std::function<void(MemoryFiles&)> prepare;
        std::vector<int> answers;
        int expectResult;
        std::vector<std::string> expectBoxes;
        std::string expectProgram; // content of the installed program afterwards
        std::string expectManual;
    };
    const Row rows[] = {
        {"reinstall asks twice",
         [&](MemoryFiles& f) {
             f.WriteFile(dir + "Dazuvuz.exe", "old");
             f.WriteFile(dir + "Readme.txt", "old");
         },
         {IDYES, IDYES},
         1,
         {"File 'Dazuvuz.exe" + overwrite, "File 'Readme.txt" + overwrite},
         "program",
         "manual"},
        {"No to the first question leaves the manual untouched",
         [&](MemoryFiles& f) {
             f.WriteFile(dir + "Dazuvuz.exe", "old");
             f.WriteFile(dir + "Readme.txt", "old");
         },
         {IDNO},
         0,
         {"File 'Dazuvuz.exe" + overwrite},
         "old",
         "old"},
        {"read-only manual: the longer question, reset, replaced",
         [&](MemoryFiles& f) { f.WriteFile(dir + "Readme.txt", "old", FILE_ATTRIBUTE_READONLY); },
         {IDYES},
         1,
         {"File 'Readme.txt' already exists.\nAt least one of the attributes readonly, hidden or system is "
          "set for "
          "this file!\n\nOverwrite and continue anyway?"},
         "program",
         "manual"},
        {"hidden program: the longer question, replaced",
         [&](MemoryFiles& f) { f.WriteFile(dir + "Dazuvuz.exe", "old", FILE_ATTRIBUTE_HIDDEN); },
         {IDYES},
         1,
         {"File 'Dazuvuz.exe' already exists.\nAt least one of the attributes readonly, hidden or system is "
          "set for this file!\n\nOverwrite and continue anyway?"},
         "program",
         "manual"},
        {"directory named like the program",
         [&](MemoryFiles& f) { f.MakeDirectories(dir + "Dazuvuz.exe"); },
         {},
         0,
         {"Cannot copy file Dazuvuz.exe.\nDirectory with identical name exists.\n\nSetup will be aborted."},
         "",
         ""},
        {"copy fails",
         [&](MemoryFiles& f) { f.failCopiesTo.insert(dir + "Readme.txt"); },
         {},
         0,
         {kCopyFailed},
         "program",
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InstallerHarness h;
        Installed(h);
        row.prepare(h.files);
        h.prompts.answers.assign(row.answers.begin(), row.answers.end());
        EXPECT_EQ(h.installer.CopyFiles(), row.expectResult);
        EXPECT_EQ(h.prompts.Texts(), row.expectBoxes);
        for (const auto& box : h.prompts.boxes) {
            if (box.title == "Warning") {
                EXPECT_EQ(box.style, MB_ICONEXCLAMATION | MB_YESNO) << box.text;
            }
        }
        EXPECT_EQ(h.files.ReadFile(dir + "Dazuvuz.exe"), row.expectProgram);
        if (!h.files.IsDirectory(dir + "Readme.txt")) {
            EXPECT_EQ(h.files.ReadFile(dir + "Readme.txt"), row.expectManual);
        }
        EXPECT_EQ(h.progress.fileLines.back(), "");
    }
}

TEST(CopyFiles, MissingSourceFilesAreNamed) {
    struct Row {
        const char* missing;
        int expectPosition;
        bool programInstalled;
    };
    const Row rows[] = {{"Dazuvuz.exe", 40, false}, {"Readme.txt", 60, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.missing);
        InstallerHarness h;
        Installed(h);
        h.files = MemoryFiles();
        h.files.SetCurrentDirectory("C:\\Setup");
        h.files.MakeDirectories("C:\\Program Files\\Ruvello");
        for (const char* name : {"Dazuvuz.exe", "Readme.txt"}) {
            if (std::string(name) != row.missing)
                h.files.WriteFile(std::string("C:\\Setup\\") + name, "data");
        }
        EXPECT_EQ(h.installer.CopyFiles(), 0);
        ASSERT_EQ(h.prompts.Texts(),
                  std::vector<std::string>{"File " + std::string(row.missing) + " was not found."});
        EXPECT_EQ(h.prompts.boxes[0].style, MB_ICONSTOP);
        EXPECT_EQ(h.progress.positions.back(), row.expectPosition);
        EXPECT_EQ(h.files.IsFile("C:\\Program Files\\Ruvello\\Dazuvuz.exe"), row.programInstalled);
    }
}

TEST(CopyToAutostart, FindsTheStartupFolder) {
    const std::string profile = "C:\\WINNT\\system32\\Profiles\\anna";
    // Spelt here on its own, so that a misspelling on either side fails.
    const std::string startmenu = profile + "\\" + reinterpret_cast<const char*>(u8"Startmenü");
    struct Row {
        const char* name;
        std::vector<std::string> folders;
        std::string expectDestination; // empty: not identified
    };
    const Row rows[] = {
        {"Startmenü\\Autostart", {startmenu + "\\Autostart"}, startmenu + "\\Autostart\\Dazuvuz.exe"},
        {"Startup preferred",
         {startmenu + "\\Autostart", startmenu + "\\Startup"},
         startmenu + "\\Startup\\Dazuvuz.exe"},
        {"Startmenu\\Startup",
         {profile + "\\Startmenu\\Startup"},
         profile + "\\Startmenu\\Startup\\Dazuvuz.exe"},
        {"Startmenü without a startup folder hides Startmenu\\Startup",
         {startmenu, profile + "\\Startmenu\\Startup"},
         ""},
        {"no profile folder", {"C:\\WINNT\\system32\\Profiles\\bob\\Startmenu\\Startup"}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InstallerHarness h;
        h.installer.Initialise();
        for (const std::string& folder : row.folders)
            h.files.MakeDirectories(folder);
        const int result = h.installer.CopyToAutostart();
        if (row.expectDestination.empty()) {
            EXPECT_EQ(result, 0);
            ASSERT_EQ(h.prompts.Texts(), std::vector<std::string>{kNotIdentified});
            EXPECT_EQ(h.prompts.boxes[0].style, MB_ICONEXCLAMATION);
            EXPECT_TRUE(h.prompts.beeps.empty()) << "no beep before this box";
        } else {
            EXPECT_EQ(result, 1);
            EXPECT_TRUE(h.prompts.boxes.empty());
            EXPECT_EQ(h.files.ReadFile(row.expectDestination), "program");
        }
    }
}

TEST(CopyToAutostart, ReplacesSilentlyFromTheFileBesideSetup) {
    InstallerHarness h;
    h.installer.Initialise();
    const std::string startup = "C:\\WINNT\\system32\\Profiles\\anna\\Startmenu\\Startup";
    h.files.MakeDirectories(startup);
    h.files.WriteFile(startup + "\\Dazuvuz.exe", "older");
    h.files.WriteFile("C:\\Program Files\\Ruvello\\Dazuvuz.exe", "installed copy");
    EXPECT_EQ(h.installer.CopyToAutostart(), 1);
    EXPECT_TRUE(h.prompts.boxes.empty());
    EXPECT_EQ(h.files.ReadFile(startup + "\\Dazuvuz.exe"), "program");

    h.files.failCopiesTo.insert(startup + "\\Dazuvuz.exe");
    EXPECT_EQ(h.installer.CopyToAutostart(), 0);
    EXPECT_EQ(h.prompts.Texts(), std::vector<std::string>{kCopyFailed});
    EXPECT_EQ(h.prompts.beeps.size(), 1u);
}

TEST(CopyToAutostart, WithoutAStartupFolderTheDesktopsAutostartFolderIsUsed) {
    const std::string folder = "C:\\.config\\autostart";
    struct Row {
        const char* name;
        std::string autostartFolder;
        std::string failingCopy;
        std::string failingWrite;
        int expectResult;
        std::vector<std::string> expectBoxes;
    };
    const Row rows[] = {
        {"copy and entry", folder, "", "", 1, {}},
        {"the program cannot be copied", folder, folder + "\\Dazuvuz.exe", "", 0, {kCopyFailed}},
        {"the entry cannot be written", folder, "", folder + "\\Dazuvuz.desktop", 0, {kCopyFailed}},
        {"no autostart folder either", "", "", "", 0, {kNotIdentified}},
        {"an autostart folder without a drive path",
         "",
         "",
         "",
         0,
         {AutostartFolderUnnamable("/home/anna/cfg\\x/autostart")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InstallerHarness h;
        h.installer.Initialise();
        h.files.autostartFolder = row.autostartFolder;
        if (row.expectBoxes.size() == 1 && row.expectBoxes[0].starts_with("Your autostart folder"))
            h.files.unnamableAutostartFolder = "/home/anna/cfg\\x/autostart";
        if (!row.failingCopy.empty())
            h.files.failCopiesTo.insert(row.failingCopy);
        if (!row.failingWrite.empty())
            h.files.failWritesTo.insert(row.failingWrite);
        EXPECT_EQ(h.installer.CopyToAutostart(), row.expectResult);
        EXPECT_EQ(h.prompts.Texts(), row.expectBoxes);
        EXPECT_EQ(h.prompts.beeps.size(), row.expectBoxes == std::vector<std::string>{kCopyFailed} ? 1u : 0u);
        if (row.expectResult == 1) {
            EXPECT_EQ(h.files.ReadFile(folder + "\\Dazuvuz.exe"), "program");
            EXPECT_EQ(h.files.ReadFile(folder + "\\Dazuvuz.desktop"),
                      "[Desktop Entry]\nType=Application\nName=Dazuvuz\n"
                      "Comment=Pops up your reminder messages when they are due\n"
                      "Exec=\"/C/.config/autostart/Dazuvuz.exe\"\nIcon=net.ruvello.Dazuvuz\n"
                      "Terminal=false\nX-GNOME-Autostart-enabled=true\n");
        }
    }
    // A startup folder of the old kind still comes first.
    InstallerHarness h;
    h.installer.Initialise();
    h.files.autostartFolder = folder;
    h.files.MakeDirectories("C:\\WINNT\\system32\\Profiles\\anna\\Startmenu\\Startup");
    EXPECT_EQ(h.installer.CopyToAutostart(), 1);
    EXPECT_FALSE(h.files.IsDirectory(folder));
}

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

TEST(CopyToAutostart, APathThatNoEntryCanHoldIsACopyErrorAndNothingIsCopied) {
    InstallerHarness h;
    h.installer.Initialise();
    h.files.autostartFolder = "C:\\caf\xE9\\autostart";
    EXPECT_EQ(h.installer.CopyToAutostart(), 0);
    ASSERT_EQ(h.prompts.Texts(), std::vector<std::string>{
                                     "Error in copying file!\n\nThe path of the copy,\n/C/caf\xE9/autostart/"
                                     "Dazuvuz.exe\ncannot be written into a desktop entry, which holds UTF-8 "
                                     "text without control characters.\nPlease copy the file yourself."});
    EXPECT_EQ(h.prompts.boxes[0].style, MB_ICONEXCLAMATION);
    EXPECT_EQ(h.prompts.beeps.size(), 1u);
    EXPECT_FALSE(h.files.IsFile("C:\\caf\xE9\\autostart\\Dazuvuz.exe"));
    EXPECT_FALSE(h.files.IsFile("C:\\caf\xE9\\autostart\\Dazuvuz.desktop"));
}
