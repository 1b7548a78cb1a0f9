/*
 * Runs the whole installation through RunInstallation against the harness and compares what the
 * user would see: step lines, message boxes in order and the final progress position. Each row
 * scripts the directory dialog, the autostart folder and the answers, which are consumed in the
 * order of the questions. A failed autostart copy does not fail the installation; it changes the
 * closing message to the one that asks the user to add the program.
 */
#include "InstallSequence.h"

#include "InstallerHarness.h"

#include <gtest/gtest.h>

namespace {
const char* kAutostartQuestion = "Should setup put a copy of the program to the autostart folder?";
const char* kStartsByItself =
    "The installation was successful. Ruvello will start automatically on your next login.";
const char* kAddItYourself = "The installation was successful. You should now add Ruvello to your autostart "
                             "group.\nIt will then start automatically every time you log on.";
} // namespace

TEST(InstallSequence, StepsQuestionAndClosingMessage) {
    struct Row {
        const char* name;
        bool chooseDirectory;
        bool autostartFolderUsable;
        std::deque<int> answers; // after "create the directory?"
        bool expectInstalled;
        std::vector<std::string> expectStepLines;
        std::vector<std::string> expectBoxes; // after the directory question
    };
    const std::vector<std::string> bothSteps{"Retrieving installation directory ...",
                                             "Copying files to destination ..."};
    const Row rows[] = {
        {"autostart declined", true, true, {IDNO}, true, bothSteps, {kAutostartQuestion, kAddItYourself}},
        {"autostart copied", true, true, {IDYES}, true, bothSteps, {kAutostartQuestion, kStartsByItself}},
        {"autostart wanted but no folder for it",
         true,
         false,
         {IDYES},
         true,
         bothSteps,
         {kAutostartQuestion, "Your startup group could not be identified.\nPlease copy the file yourself.",
          kAddItYourself}},
        {"directory dialog cancelled", false, true, {}, false, {"Retrieving installation directory ..."}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InstallerHarness h;
        h.installer.Initialise();
        if (row.chooseDirectory)
            h.Continue();
        if (row.autostartFolderUsable)
            h.files.autostartFolder = "C:\\.config\\autostart";
        // The first answer belongs to the question whether to create the directory, so the row's
        // own answers must follow it. A cancelled dialog asks nothing and leaves it unused.
        h.prompts.answers = {IDYES};
        h.prompts.answers.insert(h.prompts.answers.end(), row.answers.begin(), row.answers.end());
        EXPECT_EQ(RunInstallation(h.installer, h.progress, h.prompts), row.expectInstalled);
        EXPECT_EQ(h.progress.stepLines, row.expectStepLines);
        std::vector<std::string> boxes = h.prompts.Texts();
        if (!boxes.empty())
            boxes.erase(boxes.begin()); // the question whether to create the directory
        EXPECT_EQ(boxes, row.expectBoxes);
        // Checks both directions: an installed row must end at 100, a cancelled one must not. The
        // test for empty comes first because back() on an empty list is undefined.
        EXPECT_EQ(!h.progress.positions.empty() && h.progress.positions.back() == 100, row.expectInstalled);
    }
}
