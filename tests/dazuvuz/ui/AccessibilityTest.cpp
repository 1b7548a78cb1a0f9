// What a screen reader gets from the reminder's dialogs, through the interfaces Qt's AT-SPI
// bridge serves: one table per dialog of every control's role, name (the text it shows, or the
// label of a field), description (its tip, or the range beside a field) and the label it is
// labelled by; the window's name, also while minimized; the text requests a reader makes of
// every edit; and the list under the arrow keys.
#include "AccessibleControls.h"
#include "CAboutDlg.h"
#include "CEditDazuvuzDlg.h"
#include "CShowDazuvuzDlg.h"
#include "FocusChain.h"
#include "MainDialogFixture.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {
using R = QAccessible::Role;

// Qt 6.11's item views report the static that labels them (their buddy's label) as "labelled by";
// Qt 6.4 and 6.8 report no relations of an item view at all, and there the list's label says
// whom it labels instead (checked below). The versions between were not tried.
constexpr const char* kListLabelledBy = QT_VERSION >= QT_VERSION_CHECK(6, 11, 0) ? "Current messages:" : "";

constexpr AccessibleControl kMainControls[] = {
    {IDC_ACTIVATE, R::CheckBox, "Activate messages", "Check to enable messages"},
    {IDC_LIST_LABEL, R::StaticText, "Current messages:"},
    // Its name is the label's.
    {IDC_LIST, R::List, "Current messages", "List of current messages", kListLabelledBy},
    {IDC_ADD, R::Button, "Add message ...", "Add new message"},
    {IDC_EDIT, R::Button, "Edit marked message ...", "Edit marked message"},
    {IDC_COPY, R::Button, "Copy marked message ...", "Copy marked message parameters to new message"},
    {IDC_DELETE, R::Button, "Delete marked message", "Delete marked message"},
    {IDC_CLEAR_ALL, R::Button, "Clear all messages", "Delete all messages"},
    {IDC_CONFIRM_DELETIONS, R::CheckBox, "Confirm deletions", "Check to confirm any deletion of messages"},
    {IDC_SHOW_TOOLTIPS, R::CheckBox, "Show tooltips", "Check to enable tooltips"},
    {IDC_SHOW_MINIMIZED, R::CheckBox, "Show minimized on start"},
    {IDOK, R::Button, "Exit", "Exit application"},
    {IDC_MINIMIZE, R::Button, "Minimize", "Minimize window (enables message showing)"},
    {IDC_ABOUT, R::Button, "About ...", "Show information about this program"},
};

constexpr AccessibleControl kEditControls[] = {
    {IDC_NAME, R::EditableText, "Name of message", "Identifier of message", "Name of message:"},
    {IDC_TEXT, R::EditableText, "Dazuvuz text", "Enter your message here", "Dazuvuz text:"},
    {IDC_ACTIVE, R::CheckBox, "Active message", "Check to activate message"},
    {IDC_DAY_LABEL, R::StaticText, "Day (1 <= day <= 31):"},
    {IDC_DAY, R::EditableText, "Day", "(1 <= day <= 31)", "Day (1 <= day <= 31):"},
    {IDC_MONTH_LABEL, R::StaticText, "Month (1 <= month <= 12):"},
    {IDC_MONTH, R::EditableText, "Month", "(1 <= month <= 12)", "Month (1 <= month <= 12):"},
    {IDC_YEAR_LABEL, R::StaticText, "Year (format YYYY):"},
    {IDC_YEAR, R::EditableText, "Year", "(format YYYY)", "Year (format YYYY):"},
    {IDC_HOUR, R::EditableText, "Hour", "(0 <= hour <= 23)", "Hour (0 <= hour <= 23):"},
    {IDC_MINUTE, R::EditableText, "Minute", "(0 <= minute <= 59)", "Minute (0 <= minute <= 59):"},
    {IDC_SHOW_FOR_LABEL, R::StaticText, "Show message for"},
    {IDC_SHOW_DAYS, R::EditableText, "Show message for",
     "days after selected time (0 <= time <= 366, 0 = only on selected day).", "Show message for"},
    {IDC_DAYS_AFTER_LABEL, R::StaticText,
     "days after selected time (0 <= time <= 366, 0 = only on selected day)."},
    {IDC_REPEAT, R::EditableText, "Show message every", "minutes (0 <= time <= 59, 0 = just once).",
     "Show message every"},
    {IDC_EVERY_DAY, R::CheckBox, "Show message every day at specified time.",
     "Check to show message every day at specified time"},
    {IDC_EVERY_DAY_NOTE, R::StaticText,
     "Configuration of date is not\nneccessary when dazuvuz\nshould be shown every day."},
    {IDOK, R::Button, "OK"},
    {IDCANCEL, R::Button, "Cancel"},
};
} // namespace

TEST(Accessibility, MainDialogTabsInTemplateOrderAndNamesEveryControl) {
    MainDialogFixture f;
    f.StoreEntries({MakeEntry("a"), MakeEntry("b")});
    f.Open();
    f.Select("a\tACTIVE");
    ExpectTabOrderAndNames(*f.dialog, f.dialog->GetDlgItem(IDC_ACTIVATE));
}

TEST(Accessibility, MainDialogControlsAreNamedByWhatTheyShowAndDescribedByTheirTips) {
    for (const int tips : {1, 0}) {
        SCOPED_TRACE(tips ? "tips on" : "tips off");
        MainDialogFixture f;
        SeedStore(f.store, {MakeEntry("a")}, {.messagesActivated = 1, .showTooltips = tips});
        f.Open();
        ExpectAccessibleControls(*f.dialog, kMainControls);
        EXPECT_EQ(LabelFor(f.dialog->GetDlgItem(IDC_LIST_LABEL)), "Current messages");
    }
}

TEST(Accessibility, EditDialogFieldsAreNamedByTheirLabelsAndDescribedByTheirRanges) {
    for (const int tips : {1, 0}) {
        SCOPED_TRACE(tips ? "tips on" : "tips off");
        DazuvuzEntry entry = MakeEntry("a");
        CEditDazuvuzDlg dialog(&entry, tips, nullptr);
        dialog.Create();
        ExpectAccessibleControls(dialog, kEditControls);
    }
}

TEST(Accessibility, EditDialogTabsInTemplateOrderAndNamesEveryControl) {
    DazuvuzEntry entry = MakeEntry("a");
    CEditDazuvuzDlg dialog(&entry, 0, nullptr);
    dialog.Create();
    ExpectTabOrderAndNames(dialog, dialog.GetDlgItem(IDOK));
}

TEST(Accessibility, DisplayDialogIsNamedAfterTheMessageAndItsTextIsReadable) {
    FakeClock clock;
    DazuvuzEntry entry = MakeEntry("Tea");
    CShowDazuvuzDlg dialog(entry, clock, nullptr);
    dialog.Create();
    const std::string schedule = dialog.GetDlgItemText(IDC_SCHEDULE);
    const std::string time = dialog.GetDlgItemText(IDC_CLOCK);
    ASSERT_FALSE(schedule.empty());
    ASSERT_FALSE(time.empty());
    const AccessibleControl controls[] = {
        {IDC_MESSAGE_TEXT, R::StaticText, "Text of Tea"},
        {IDC_SCHEDULE, R::StaticText, schedule.c_str()},
        {IDC_CLOCK, R::StaticText, time.c_str()},
        {IDOK, R::Button, "OK"},
    };
    ExpectAccessibleControls(dialog, controls);
    // A window is named once it is shown (Qt 6.11 names none before), as a screen reader meets it.
    dialog.show();
    EXPECT_EQ(AccessibleName(&dialog), "Tea");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&dialog)->role(), R::Dialog);
}

// Qt names a minimized window by its icon text: it must be the window's name still.
TEST(Accessibility, TheMainDialogKeepsItsNameWhileMinimized) {
    MainDialogFixture f;
    f.StoreEntries({MakeEntry("a")});
    f.Open();
    EXPECT_EQ(AccessibleName(f.dialog.get()), "Dazuvuz");
    f.dialog->ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(f.dialog->isMinimized());
    EXPECT_EQ(AccessibleName(f.dialog.get()), "Dazuvuz");
    f.dialog->ShowWindow(SW_SHOWNORMAL);
    EXPECT_EQ(AccessibleName(f.dialog.get()), "Dazuvuz");

    FakeClock clock;
    DazuvuzEntry entry = MakeEntry("Tea");
    CShowDazuvuzDlg display(entry, clock, nullptr);
    display.Create();
    display.showMinimized();
    EXPECT_EQ(AccessibleName(&display), "Tea") << "the title set when it opens";
}

// A screen reader asks for the character, word and line at the caret wherever it stands; every
// edit answers every request at every offset, also at the end of its text (where Qt 6.4's own
// answer never came).
TEST(Accessibility, EveryEditAnswersEveryTextRequest) {
    DazuvuzEntry entry = MakeEntry("Dazuvuz 4");
    entry.year = 1996;
    CopyToFixed(entry.text, "Tea at five. Then\r\nmilk.");
    CEditDazuvuzDlg dialog(&entry, 1, nullptr);
    dialog.Create();
    for (const ControlTemplate& control : dialog.Template().controls) {
        if (control.kind == ControlKind::Edit) {
            SCOPED_TRACE(control.id);
            ExpectEveryTextRequestAnswers(dialog.GetDlgItem(control.id));
        }
    }
    int start = 0;
    int end = 0;
    QAccessibleTextInterface* name =
        QAccessible::queryAccessibleInterface(dialog.GetDlgItem(IDC_NAME))->textInterface();
    EXPECT_EQ(name->textAtOffset(9, QAccessible::WordBoundary, &start, &end), "4");
    // One run of attributes over the whole value, so a reader that walks the runs reads 1996 whole.
    QAccessibleTextInterface* year =
        QAccessible::queryAccessibleInterface(dialog.GetDlgItem(IDC_YEAR))->textInterface();
    year->attributes(0, &start, &end);
    EXPECT_EQ(year->text(start, end), "1996");
}

// After the list is filled no line is selected. Entering it with Tab and pressing Down selects
// the first line, Down again the second; Up from there the first again.
TEST(Accessibility, TheFirstArrowKeyInTheListSelectsItsFirstLine) {
    for (const int key : {Qt::Key_Down, Qt::Key_Up}) {
        MainDialogFixture f;
        f.StoreEntries({MakeEntry("a"), MakeEntry("b"), MakeEntry("c")});
        f.Open();
        f.dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.dialog.get()));
        auto* list = f.dialog->Item<CListBox>(IDC_LIST);
        ASSERT_EQ(list->GetCurSel(), -1);
        f.dialog->GetDlgItem(IDC_ACTIVATE)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), list);
        EXPECT_EQ(list->GetCurSel(), -1) << "entering the list selects nothing";
        QTest::keyClick(list, static_cast<Qt::Key>(key));
        EXPECT_EQ(list->GetCurSel(), 0) << "the first arrow key";
        EXPECT_TRUE(f.Enabled(IDC_EDIT)) << "the selection is the user's, as a click's";
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->GetCurSel(), 1);
        QTest::keyClick(list, Qt::Key_Up);
        EXPECT_EQ(list->GetCurSel(), 0);
    }
}

// Frames with a title are named by it, without its padding blanks; the program's icon is named
// as one. Frames without a title show nothing to name them by.
TEST(Accessibility, TitledFramesAndIconsAreNamed) {
    DazuvuzEntry entry = MakeEntry("a");
    CEditDazuvuzDlg edit(&entry, 0, nullptr);
    edit.Create();
    QStringList titles;
    for (QGroupBox* box : edit.findChildren<QGroupBox*>()) {
        if (!box->title().isEmpty())
            titles.append(AccessibleName(box));
        else
            EXPECT_EQ(AccessibleName(box), "");
    }
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"Date", "Time"}));

    CAboutDlg about(nullptr);
    about.Create();
    int icons = 0;
    for (QLabel* label : about.findChildren<QLabel*>()) {
        if (QAccessible::queryAccessibleInterface(label)->role() == R::Graphic) {
            EXPECT_EQ(AccessibleName(label), "Program icon");
            ++icons;
        }
    }
    EXPECT_EQ(icons, 1);
}
