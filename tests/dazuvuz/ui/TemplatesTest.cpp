#include "CAboutDlg.h"
#include "CEditDazuvuzDlg.h"
#include "CShowDazuvuzDlg.h"
#include "DialogTemplate.h"
#include "MainDialogFixture.h"
#include "NoTextCut.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

TEST(Templates, AreSound) {
    for (const DialogTemplate* dialog : DazuvuzTemplates()) {
        SCOPED_TRACE(dialog->id);
        const std::vector<std::string> problems = CheckTemplate(*dialog);
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
}

// Building each dialog reaches every control id its code uses; a wrong id aborts.
TEST(Templates, EveryDialogBuildsAndShowsItsTextsWhole) {
    MainDialogFixture main;
    main.StoreEntries({MakeEntry("a")});
    main.Open();
    ExpectNoTextCut(*main.dialog);

    DazuvuzEntry entry = MakeEntry(std::string(199, 'W'));
    CEditDazuvuzDlg edit(&entry, 1, main.dialog.get());
    edit.Create();
    ExpectNoTextCut(edit);

    CShowDazuvuzDlg show(entry, main.clock, main.dialog.get());
    show.Create();
    ExpectNoTextCut(show);

    CAboutDlg about(main.dialog.get());
    about.Create();
    ExpectNoTextCut(about);
}
