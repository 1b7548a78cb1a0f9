/*
 * Runs the copy steps of the installer, CopyFiles and CopyToAutostart, against a file system held
 * in memory and questions answered from a script. A test builds a harness, calls Initialise
 * (directly or through Installed), lays out files or failures in h.files, and then runs the step.
 * What the step did is read back from the same harness: box texts, beeps, progress reports and
 * file contents. Boxes and beeps add up over the life of a harness, so the table tests build a new
 * one for each row. Box texts are compared whole, so a changed word or line break in the installer
 * fails here.
 */
#include "InstallerHarness.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
const char* kCopyFailed =
    "Error in copying file!\n\nProbable error sources:\n- Destination file system is full.\n- You have no "
    "permission to copy this file to the destination directory.";
const char* kNotIdentified = "Your startup group could not be identified.\nPlease copy the file yourself.";
// The folder is shown as the host spells it, since it has no drive path to show. In
// /home/anna/cfg\x/autostart the backslash is part of one name; read as a separator it would split
// that name into cfg and x, which is a different folder.
std::string AutostartFolderUnnamable(const std::string& folder) {
    return "Your autostart folder\n" + folder +
           "\ncannot be used: a name in its path holds a backslash (\\), which Setup reads as a separator "
           "between folders.\nPlease copy the file yourself.";
}

// Brings the harness to the state in which CopyFiles can start. The directory is written straight
// into installDir and made on disk, so ChooseDirectory does not run and its question about an
// existing directory cannot appear among the boxes that the tests compare.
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
    // Position 40 belongs to the program and 60 to the manual. The last file line is empty: it
    // wipes the name of the copied file once the step is over.
    EXPECT_EQ(h.progress.positions, (std::vector<int>{40, 60}));
    EXPECT_EQ(h.progress.fileLines,
              (std::vector<std::string>{"Copying file DAZUVUZ.EXE ...", "Copying file README.TXT ...", ""}));
    EXPECT_EQ(h.files.ReadFile("C:\\Program Files\\Ruvello\\Dazuvuz.exe"), "program");
    EXPECT_EQ(h.files.ReadFile("C:\\Program Files\\Ruvello\\Readme.txt"), "manual");
}

// Each row puts something in the way of one or both copies and states the questions, the result
// and what both files hold afterwards.
TEST(CopyFiles, Cases) {
    const std::string dir = "C:\\Program Files\\Ruvello\\";
    const std::string overwrite = "' already exists.\n\nOverwrite and continue anyway?";
    struct Row {
        const char* name;
        std::function<void(MemoryFiles&)> prepare;
        std::vector<int> answers;
        int expectResult;
        std::vector<std::string> expectBoxes;
        // An empty string means that no such file can be read afterwards, because it was not
        // copied or a directory has its name.
        std::string expectProgram; // content of the installed program afterwards
        std::string expectManual;
    };
    // The program is handled before the manual, and the first refusal or error ends the step.
    // Nothing is rolled back: in the row "copy fails" the manual's copy fails with result 0, yet
    // the new program stays in place.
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
             // Both files hold old content, so the single expected box shows that the manual was
             // not even asked about after the No.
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
        // The obstacles are placed after Installed, when the target folder is there, and before
        // CopyFiles meets them.
        row.prepare(h.files);
        h.prompts.answers.assign(row.answers.begin(), row.answers.end());
        EXPECT_EQ(h.installer.CopyFiles(), row.expectResult);
        EXPECT_EQ(h.prompts.Texts(), row.expectBoxes);
        for (const auto& box : h.prompts.boxes) {
            // Overwrite questions carry this title and need Yes and No buttons. The error boxes in
            // the table have no answer to choose, so their style is not held to this rule.
            if (box.title == "Warning") {
                EXPECT_EQ(box.style, MB_ICONEXCLAMATION | MB_YESNO) << box.text;
            }
        }
        EXPECT_EQ(h.files.ReadFile(dir + "Dazuvuz.exe"), row.expectProgram);
        if (!h.files.IsDirectory(dir + "Readme.txt")) {
            EXPECT_EQ(h.files.ReadFile(dir + "Readme.txt"), row.expectManual);
        }
        // The file line must end up empty on every way out, also after a No, a failed copy or a
        // directory in the way.
        EXPECT_EQ(h.progress.fileLines.back(), "");
    }
}

TEST(CopyFiles, MissingSourceFilesAreNamed) {
    struct Row {
        const char* missing;
        int expectPosition;
        bool programInstalled;
    };
    // A missing program stops the step at 40 with nothing installed. A missing manual is noticed
    // only at 60, when the program has already been copied, and that copy stays.
    const Row rows[] = {{"Dazuvuz.exe", 40, false}, {"Readme.txt", 60, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.missing);
        InstallerHarness h;
        Installed(h);
        // Replaces the contents of the harness's file system in place, which drops the source
        // files it came with. The installer still has its installDir from Installed, so the
        // current directory and the target folder must be set up again in the empty one.
        h.files = MemoryFiles();
        h.files.SetCurrentDirectory("C:\\Setup");
        h.files.MakeDirectories("C:\\Program Files\\Ruvello");
        for (const char* name : {"Dazuvuz.exe", "Readme.txt"}) {
            // One side has to be a std::string: comparing two const char pointers with != would
            // compare addresses, not text.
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
    // The search settles on one start menu first and then looks inside it. Startmenü wins over
    // Startmenu if it exists, even when it holds no startup folder, so the fourth row finds
    // nothing although Startmenu\Startup is there. Inside the chosen menu, Startup wins over
    // Autostart. A folder in bob's profile does not count for anna.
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
    // Three different contents tell the files apart: "older" would mean that nothing was replaced,
    // "installed copy" that the wrong source was used.
    h.files.WriteFile("C:\\Program Files\\Ruvello\\Dazuvuz.exe", "installed copy");
    EXPECT_EQ(h.installer.CopyToAutostart(), 1);
    EXPECT_TRUE(h.prompts.boxes.empty());
    EXPECT_EQ(h.files.ReadFile(startup + "\\Dazuvuz.exe"), "program");

    // The same harness goes on, now with this copy set to fail. The first run left no box and no
    // beep is expected from it, so the counts below belong to the second run.
    h.files.failCopiesTo.insert(startup + "\\Dazuvuz.exe");
    EXPECT_EQ(h.installer.CopyToAutostart(), 0);
    EXPECT_EQ(h.prompts.Texts(), std::vector<std::string>{kCopyFailed});
    EXPECT_EQ(h.prompts.beeps.size(), 1u);
}

TEST(CopyToAutostart, WithoutAStartupFolderTheDesktopsAutostartFolderIsUsed) {
    // The test never makes this folder itself. The in-memory files turn the drive letter into the
    // first folder of the host path, so C:\.config\autostart\Dazuvuz.exe appears as
    // /C/.config/autostart/Dazuvuz.exe in the Exec line below.
    const std::string folder = "C:\\.config\\autostart";
    struct Row {
        const char* name;
        std::string autostartFolder;
        // An empty failingCopy or failingWrite means that this operation is left to succeed.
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
        // The row has no field for this case; it is recognised by the start of its expected box,
        // so rewording that text means changing this condition too.
        if (row.expectBoxes.size() == 1 && row.expectBoxes[0].starts_with("Your autostart folder"))
            h.files.unnamableAutostartFolder = "/home/anna/cfg\\x/autostart";
        if (!row.failingCopy.empty())
            h.files.failCopiesTo.insert(row.failingCopy);
        if (!row.failingWrite.empty())
            h.files.failWritesTo.insert(row.failingWrite);
        EXPECT_EQ(h.installer.CopyToAutostart(), row.expectResult);
        EXPECT_EQ(h.prompts.Texts(), row.expectBoxes);
        // Only a failed copy or entry beeps. The boxes for an unidentified or unusable folder come
        // without a sound.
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
    // Once a startup folder is found, the desktop's autostart folder is not even created, so the
    // program cannot be started twice at log-on.
    EXPECT_FALSE(h.files.IsDirectory(folder));
}

TEST(CopyToAutostart, APathThatNoEntryCanHoldIsACopyErrorAndNothingIsCopied) {
    InstallerHarness h;
    h.installer.Initialise();
    // The byte E9 alone is not UTF-8: it opens a three-byte sequence, but a backslash follows. In
    // the literal, that backslash also ends the hex escape; a letter from a to f or a digit there
    // would be taken into it.
    h.files.autostartFolder = "C:\\caf\xE9\\autostart";
    EXPECT_EQ(h.installer.CopyToAutostart(), 0);
    ASSERT_EQ(h.prompts.Texts(), std::vector<std::string>{
                                     "Error in copying file!\n\nThe path of the copy,\n/C/caf\xE9/autostart/"
                                     "Dazuvuz.exe\ncannot be written into a desktop entry, which holds UTF-8 "
                                     "text without control characters.\nPlease copy the file yourself."});
    EXPECT_EQ(h.prompts.boxes[0].style, MB_ICONEXCLAMATION);
    EXPECT_EQ(h.prompts.beeps.size(), 1u);
    // Neither file may exist: the path has to be checked before the program is copied, or a
    // program without an entry would be left behind.
    EXPECT_FALSE(h.files.IsFile("C:\\caf\xE9\\autostart\\Dazuvuz.exe"));
    EXPECT_FALSE(h.files.IsFile("C:\\caf\xE9\\autostart\\Dazuvuz.desktop"));
}

// The startup folder, or the desktop's autostart folder, in another user's place: said, and the
// copy is left to the user.
TEST(CopyToAutostart, AnotherUsersStartupFolderIsToldAndNothingIsCopied) {
    // The third value is the owner and the fourth the user Setup runs as, as the expected box
    // shows. The box names the path given here, not the startup folder, so both passes expect the
    // same text.
    const PlaceOfAnotherUser place{PlaceOfAnotherUser::Kind::Folder, "/home/anna/.config", "anna", "root"};
    const std::string expectBox = "The folder\n/home/anna/.config\nbelongs to anna, but Setup runs as root. "
                                  "Setup makes and writes nothing in another user's folders.\nPlease copy "
                                  "the file yourself.";
    const std::string startup = "C:\\WINNT\\system32\\Profiles\\anna\\Startmenu\\Startup";
    for (const bool oldKind : {true, false}) {
        SCOPED_TRACE(oldKind ? "a startup folder of the old kind" : "the desktop's autostart folder");
        InstallerHarness h;
        h.installer.Initialise();
        if (oldKind) {
            h.files.MakeDirectories(startup);
            // The startup folder exists and is found by the search; it is its owner that stops the
            // copy.
            h.files.placesOfOthers[startup] = place;
        } else {
            h.files.autostartFolder = "C:\\.config\\autostart";
            h.files.othersAutostartFolder = place;
        }
        EXPECT_EQ(h.installer.CopyToAutostart(), 0);
        EXPECT_EQ(h.prompts.Texts(), std::vector<std::string>{expectBox});
        EXPECT_EQ(h.prompts.beeps.size(), 1u);
        // Both checks run in both passes. The first matters for the old kind of folder, the second
        // for the desktop's, where even the parent .config must not be made.
        EXPECT_FALSE(h.files.IsFile(startup + "\\Dazuvuz.exe"));
        EXPECT_FALSE(h.files.IsDirectory("C:\\.config"));
    }
}
