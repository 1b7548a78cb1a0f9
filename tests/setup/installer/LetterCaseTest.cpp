#include "InstallerHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The host's file system tells names apart by letter case, and the in-memory drives do the same
// unless told to fold case. A folder that differs from the default only in case is another
// folder on the host, and the same folder on a drive that folds case.
TEST(LetterCase, TheDefaultFolderInAnotherCaseCountsOnlyWhereCaseFolds) {
    const std::string folder = "\n\nThat is the folder /C/Program Files/Ruvello.";
    struct Row {
        const char* name;
        bool foldCase;
        std::string expectBox;
        std::vector<std::string> expectCreated;
    };
    const Row rows[] = {
        {"as on the host",
         false,
         "Destination directory does not exist! Should it be created?" + folder,
         {"C:\\Program Files", "C:\\Program Files\\Ruvello"}},
        {"on a drive that folds case",
         true,
         "Directory 'C:\\Program Files\\Ruvello' already exists. Continue installation anyway?" + folder,
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InstallerHarness h;
        h.files.foldCase = row.foldCase;
        h.files.MakeDirectories("C:\\program files\\ruvello");
        h.installer.Initialise();
        h.Continue();
        EXPECT_EQ(h.installer.ChooseDirectory(), 1);
        EXPECT_EQ(h.prompts.Texts(), std::vector<std::string>{row.expectBox});
        EXPECT_EQ(h.files.created, row.expectCreated);
    }
}
