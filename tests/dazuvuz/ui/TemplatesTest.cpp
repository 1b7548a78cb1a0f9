#include "CAboutDlg.h"
#include "CEditDazuvuzDlg.h"
#include "CShowDazuvuzDlg.h"
#include "DialogTemplate.h"
#include "MainDialogFixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

namespace {
// Every one-line text must fit the width its control was given.
void ExpectNoTextCut(CDialog& dialog) {
    const auto children = dialog.findChildren<QWidget*>();
    for (QWidget* child : children) {
        QString text;
        bool oneLine = false;
        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            text = button->text();
            oneLine = true;
        } else if (auto* label = qobject_cast<QLabel*>(child)) {
            text = label->text();
            oneLine = !label->wordWrap();
        }
        if (!oneLine || text.isEmpty())
            continue;
        EXPECT_LE(child->sizeHint().width(), child->width()) << text.toStdString();
        EXPECT_TRUE(dialog.rect().contains(child->geometry())) << text.toStdString();
    }
}
} // namespace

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
