#include "CEditDazuvuzDlg.h"
#include "CShowDazuvuzDlg.h"
#include "FocusChain.h"
#include "MainDialogFixture.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>

TEST(Accessibility, MainDialogTabsInTemplateOrderAndNamesEveryControl) {
    MainDialogFixture f;
    f.StoreEntries({MakeEntry("a"), MakeEntry("b")});
    f.Open();
    f.Select("a\tACTIVE");
    ExpectTabOrderAndNames(*f.dialog, f.dialog->GetDlgItem(IDC_ACTIVATE));
    EXPECT_EQ(AccessibleName(f.dialog->GetDlgItem(IDC_LIST)), "List of current messages");
}

TEST(Accessibility, EditDialogTabsInTemplateOrderAndNamesEveryControl) {
    DazuvuzEntry entry = MakeEntry("a");
    CEditDazuvuzDlg dialog(&entry, 0, nullptr);
    dialog.Create();
    ExpectTabOrderAndNames(dialog, dialog.GetDlgItem(IDOK));
    EXPECT_EQ(AccessibleName(dialog.GetDlgItem(IDC_DAY)), "Day for displaying message")
        << "named even with tips off";
    EXPECT_EQ(AccessibleName(dialog.GetDlgItem(IDC_REPEAT)), "Show message every");
}

TEST(Accessibility, DisplayDialogTextIsReadable) {
    FakeClock clock;
    DazuvuzEntry entry = MakeEntry("Tea");
    CShowDazuvuzDlg dialog(entry, clock, nullptr);
    dialog.Create();
    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(dialog.GetDlgItem(IDC_MESSAGE_TEXT));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(QAccessible::Name), "Text of Tea");
    EXPECT_EQ(text->role(), QAccessible::StaticText);
}
