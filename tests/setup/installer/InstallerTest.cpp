#include "InstallerHarness.h"

#include <gtest/gtest.h>

namespace {
// The expected texts are spelled out here rather than taken from the installer, so a change of
// wording there has to be made here too.
const char* kNotExisting = "Destination directory does not exist! Should it be created?";
const char* kCreateFailed = "Error in creating directory!";
std::string StartFolderUnnamable(const std::string& folder) {
    return "Setup cannot install from the folder\n" + folder +
           "\n\nA name in its path holds a backslash (\\), which Setup reads as a separator between "
           "folders: it could take its files from another folder. Move Setup.exe, Dazuvuz.exe and Readme.txt "
           "into a folder without a backslash in its path and start Setup again.";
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
        // A round is queued on purpose: if the dialog did open, it would be accepted and show up
        // in dialog.shown.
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
    // A second call still returns 0, but must not add a second box.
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
    // No answer is scripted, so this test relies on RecordingPrompts letting an unanswered
    // question pass as consent.
    h.Continue();
    EXPECT_EQ(h.installer.ChooseDirectory(), 1);
    EXPECT_EQ(h.dialog.shown, std::vector<std::string>{"C:\\Program Files\\Ruvello"});
    ASSERT_EQ(h.prompts.Texts(), std::vector<std::string>{NotExisting("/C/Program Files/Ruvello")});
    EXPECT_EQ(h.prompts.boxes[0].style, MB_ICONSTOP | MB_YESNO);
    EXPECT_EQ(h.prompts.beeps.size(), 1u);
    // Parents come before children, one entry per level; directories the harness made itself are
    // not in this list.
    EXPECT_EQ(h.files.created, (std::vector<std::string>{"C:\\Program Files", "C:\\Program Files\\Ruvello"}));
    // A cancelled dialog leaves only the 10, so 20 and 30 belong to what follows the choice.
    EXPECT_EQ(h.progress.positions, (std::vector<int>{10, 20, 30}));
}

TEST(ChooseDirectory, Paths) {
    struct Row {
        const char* name;
        std::vector<std::string> typed; // one dialog round each; the script then cancels
        // Rows without answers expect only boxes that are plain messages, not questions.
        std::vector<int> answers;
        int expectResult;
        std::vector<std::string> expectBoxes;
        std::vector<std::string> expectCreated;
        // What the buffer held as each round opened, so an entry after the first shows what the
        // previous round left behind.
        std::vector<std::string> expectShown;
    };
    const Row rows[] = {
        {"a drive's root keeps its separator, and declined reopens with it",
         {"C:\\", "d:/"},
         {IDNO, IDYES},
         1,
         {Exists("C:\\", "/C"), Exists("d:/", "/D")},
         {},
         {"C:\\Program Files\\Ruvello", "C:\\"}},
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
        // Only C: and D: exist, which is why creating Q:\x fails even after the yes.
        h.files.AddDrive('D');
        // Gets in the way twice: as the chosen path itself, and as the parent of C:\readme.txt\x,
        // where the failure shows only on creation.
        h.files.WriteFile("C:\\readme.txt", "x");
        h.installer.Initialise();
        for (const std::string& path : row.typed)
            h.Type(path);
        // The row is recognised by its second path, which is listed only to get a second round;
        // with the text removed, that round accepts what the buffer holds.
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

// "C:\" is the root of C:, "C:" alone the current directory of C:; the files go where the
// question said.
TEST(ChooseDirectory, TheFilesGoIntoTheFolderTheQuestionNamed) {
    struct Row {
        const char* typed;
        const char* named; // as the question shows it
        const char* hostFolder;
        // The same folder in drive notation with its closing backslash, so a file name can be
        // appended directly.
        const char* folder;
    };
    const Row rows[] = {
        {"C:\\", "C:\\", "/C", "C:\\"},
        {"c:/", "c:/", "/C", "C:\\"},
        {"C:\\\\", "C:\\", "/C", "C:\\"},
        {"C:", "C:", "/C/Users/anna", "C:\\Users\\anna\\"},
        {"c:", "c:", "/C/Users/anna", "C:\\Users\\anna\\"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        InstallerHarness h;
        h.files.MakeDirectories("C:\\Users\\anna");
        h.files.resolver.currentDirectories['C'] = {"Users", "anna"};
        h.files.WriteFile("D:\\Setup\\Dazuvuz.exe", "program");
        h.files.WriteFile("D:\\Setup\\Readme.txt", "manual");
        // Setup runs from D:, which leaves the current directory of C: as set above.
        h.files.SetCurrentDirectory("D:\\Setup");
        h.installer.Initialise();
        h.Type(row.typed);
        EXPECT_EQ(h.installer.ChooseDirectory(), 1);
        EXPECT_STREQ(h.installer.installDir, row.named);
        EXPECT_EQ(h.installer.CopyFiles(), 1);
        // Compared after CopyFiles, so a box shown while copying would fail this as well.
        EXPECT_EQ(h.prompts.Texts(), std::vector<std::string>{Exists(row.named, row.hostFolder)});
        EXPECT_EQ(h.files.ReadFile(std::string(row.folder) + "Dazuvuz.exe"), "program");
        EXPECT_EQ(h.files.ReadFile(std::string(row.folder) + "Readme.txt"), "manual");
        // Looks in both candidate folders: the program must be in the expected one and absent from
        // the other.
        const bool intoRoot = std::string(row.folder) == "C:\\";
        EXPECT_EQ(h.files.IsFile("C:\\Users\\anna\\Dazuvuz.exe"), !intoRoot);
        EXPECT_EQ(h.files.IsFile("C:\\Dazuvuz.exe"), intoRoot);
    }
}

TEST(ChooseDirectory, CancelEndsWithoutAMessage) {
    InstallerHarness h;
    h.installer.Initialise();
    // A path is typed before the cancel, yet no question about it may follow.
    h.Type("C:\\x", IDCANCEL);
    EXPECT_EQ(h.installer.ChooseDirectory(), 0);
    EXPECT_TRUE(h.prompts.boxes.empty());
    EXPECT_EQ(h.progress.positions, std::vector<int>{10});
}

// A folder of another user's on the way is told before any question, and the dialog opens again
// with the path: nothing is made, and the user can choose a folder of the user's own.
TEST(ChooseDirectory, AnotherUsersPlaceIsToldAndNothingIsMade) {
    const PlaceOfAnotherUser home{PlaceOfAnotherUser::Kind::Folder, "/home/anna", "anna", "root"};
    const PlaceOfAnotherUser link{PlaceOfAnotherUser::Kind::Link, "/home/anna/apps", "bob", "anna"};
    const std::string again = "\n\nChoose another directory for installation!";
    struct Row {
        const char* name;
        std::string othersFolder;
        PlaceOfAnotherUser place;
        std::string typed;
        std::string expectBox;
    };
    const Row rows[] = {
        {"folders to make in another user's folder", "C:\\", home, "C:\\Program Files\\Ruvello",
         "The folder\n/home/anna\nbelongs to anna, but Setup runs as root. Setup makes and writes nothing in "
         "another user's folders." +
             again},
        {"an existing folder behind a third user's link", "C:\\apps", link, "C:\\apps",
         "The link\n/home/anna/apps\nbelongs to bob, but Setup runs as anna. Setup writes nothing where "
         "another user's link leads." +
             again},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InstallerHarness h;
        h.files.MakeDirectories("C:\\apps");
        h.files.placesOfOthers[row.othersFolder] = row.place;
        h.installer.Initialise();
        h.Type(row.typed);
        EXPECT_EQ(h.installer.ChooseDirectory(), 0);
        EXPECT_EQ(h.prompts.Texts(), std::vector<std::string>{row.expectBox});
        EXPECT_EQ(h.prompts.boxes[0].title, "Error");
        EXPECT_EQ(h.prompts.boxes[0].style, MB_ICONSTOP);
        EXPECT_EQ(h.prompts.beeps.size(), 1u);
        EXPECT_EQ(h.dialog.shown, (std::vector<std::string>{"C:\\Program Files\\Ruvello", row.typed}));
        EXPECT_TRUE(h.files.created.empty());
    }
}
