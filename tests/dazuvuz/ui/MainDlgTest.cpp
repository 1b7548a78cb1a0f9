/*
 * Runs the main dialog against a fixture's store, prompts and clock, and reads the outcome from
 * its widgets, the store and the recorded prompts. What a test needs in the store goes in before
 * the dialog is built, because loading happens then; clicks or hand-fed OnTimer calls follow. Some
 * tests swap the pop-up for a display runner that notes what would be shown. The last timer tests
 * open real modal windows, where the call that opens one returns after it closes, so the user's
 * part must be scheduled beforehand and run inside that window's event loop.
 */
#include "CShowDazuvuzDlg.h"
#include "FixedText.h"
#include "ListButtonsCases.h"
#include "ListLineCases.h"
#include "MainDialogFixture.h"
#include "ModalUser.h"
#include "QtPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {
// The list and the controls hidden along with it. A new control that belongs to the list must be
// added here, or the first test will not notice it staying visible.
const int kListControls[] = {IDC_LIST_LABEL, IDC_LIST,   IDC_ADD,      IDC_EDIT,
                             IDC_COPY,       IDC_DELETE, IDC_CLEAR_ALL};
}

TEST(MainDlg, StartsDeactivatedWithTheListHidden) {
    MainDialogFixture f;
    // The 0 stores the messages as switched off; the unchecked IDC_ACTIVATE box at the end
    // confirms that it was loaded.
    f.StoreEntries({MakeEntry("a")}, 0);
    f.Open();
    for (int id : kListControls)
        EXPECT_FALSE(f.Visible(id)) << id;
    EXPECT_FALSE(qobject_cast<QCheckBox*>(f.dialog->GetDlgItem(IDC_ACTIVATE))->isChecked());
}

TEST(MainDlg, ListIsSortedIgnoringCaseWithNothingSelected) {
    MainDialogFixture f;
    // In byte order "Banana" would come first.
    DazuvuzEntry inactive = MakeEntry("Banana");
    inactive.active = 0;
    // Stored in an order that is neither sorted nor the expected one, so a list that merely kept
    // the store's order would fail as well.
    f.StoreEntries({MakeEntry("cherry"), inactive, MakeEntry("apple")});
    f.Open();
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"apple\tACTIVE", "Banana\tINACTIVE", "cherry\tACTIVE"}));
    // With no line selected, Edit, Copy and Delete have nothing to work on and stay disabled,
    // while Clear all needs just entries and is enabled.
    EXPECT_EQ(f.dialog->List().GetCurSel(), -1);
    EXPECT_FALSE(f.Enabled(IDC_EDIT));
    EXPECT_FALSE(f.Enabled(IDC_COPY));
    EXPECT_FALSE(f.Enabled(IDC_DELETE));
    EXPECT_TRUE(f.Enabled(IDC_CLEAR_ALL));
    EXPECT_TRUE(f.prompts.boxes.empty());
}

namespace {
class ListButtonsInTheDialog : public ::testing::TestWithParam<ListButtonsCase> {};
} // namespace

// The cases shared with the model's tests (ListButtonsCases.h), read off the dialog's buttons.
TEST_P(ListButtonsInTheDialog, FollowTheEntryCountAndTheSelection) {
    const ListButtonsCase& row = GetParam();
    MainDialogFixture f;
    std::vector<DazuvuzEntry> entries;
    for (int i = 0; i < row.entries; ++i)
        entries.push_back(MakeEntry("m" + std::to_string(i)));
    f.StoreEntries(entries);
    f.Open();
    if (row.selection && row.entries == 0)
        f.dialog->List().AddString("a line without an entry"); // as a list out of step would hold
    if (row.selection)
        f.dialog->List().SetCurSel(0);
    QWidget* list = f.dialog->GetDlgItem(IDC_LIST);
    list->setFocus(); // where the user's click on a line leaves it
    // Must come after the selection and the focus are set: the button states follow from the
    // selection, and focus found on Add afterwards then shows that this call moved it away from
    // the list.
    f.dialog->UpdateButtons();
    // QWidget::focusWidget names the child that has, or would get, the focus within this window,
    // so the check does not depend on the window being active.
    const ListButtonStates shown{.editEnabled = f.Enabled(IDC_EDIT),
                                 .copyEnabled = f.Enabled(IDC_COPY),
                                 .deleteEnabled = f.Enabled(IDC_DELETE),
                                 .clearAllEnabled = f.Enabled(IDC_CLEAR_ALL),
                                 .addTakesFocus = f.dialog->focusWidget() == f.dialog->GetDlgItem(IDC_ADD)};
    ExpectListButtons(shown, row.expected);
    EXPECT_TRUE(f.Enabled(IDC_ADD)) << "Add is never disabled";
}
// The empty first argument leaves out the instantiation prefix; ListButtonsTestName supplies the
// name of each case.
INSTANTIATE_TEST_SUITE_P(, ListButtonsInTheDialog, ::testing::ValuesIn(kListButtonsCases),
                         ListButtonsTestName);

TEST(MainDlg, ShowTooltipsTwiceSavesBothTimes) {
    MainDialogFixture f;
    f.Open();
    // Taken after opening, so that a save made while starting up is not counted with the two
    // clicks.
    const int commits = f.store.commitCount;
    auto* box = qobject_cast<QCheckBox*>(f.dialog->GetDlgItem(IDC_SHOW_TOOLTIPS));
    QWidget* add = f.dialog->GetDlgItem(IDC_ADD);
    EXPECT_EQ(add->toolTip(), "Add new message");
    box->click();
    // The default -9 is neither 0 nor 1, so a value missing from the store cannot pass as a saved
    // one.
    EXPECT_EQ(f.store.GetProfileInt("Configuration", "Tooltips", -9), 0);
    EXPECT_TRUE(add->toolTip().isEmpty());
    box->click();
    EXPECT_EQ(f.store.GetProfileInt("Configuration", "Tooltips", -9), 1);
    EXPECT_EQ(add->toolTip(), "Add new message");
    EXPECT_EQ(f.store.commitCount, commits + 2);
    // Tooltips are on again here, so the empty text means that this box has none, not that they
    // are switched off.
    EXPECT_TRUE(f.dialog->GetDlgItem(IDC_SHOW_MINIMIZED)->toolTip().isEmpty());
}

TEST(MainDlg, LoadErrorsAreShownBeforeTheWindowExists) {
    MainDialogFixture f;
    f.StoreEntries({MakeEntry("a")});
    // Without its hour the entry is incomplete, which makes loading report corrupt messages.
    f.store.Erase("Dazuvuzs", "DazuvuzHour0");
    // Built directly and neither created nor shown, so the recorded text must come from the
    // constructor.
    CMainDlg dialog(f.store, f.prompts, f.clock);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(f.prompts.Texts(),
              std::vector<std::string>{"One or more messages are corrupt.\nDazuvuzs have been deleted!"});
}

TEST(MainDlg, MinimizedStartAndADueMessageShownOnce) {
    MainDialogFixture f;
    f.StoreEntries({MakeEntry("due", 2026, 3, 1, 12, 0)});
    f.store.Set("Configuration", "Show minimized", 1);
    f.Open();
    EXPECT_TRUE(f.dialog->isMinimized());

    std::vector<std::string> shown;
    std::vector<bool> minimizedWhileShown;
    f.dialog->SetDisplayRunner([&](const DazuvuzEntry& entry) {
        shown.push_back(entry.name);
        // Notes the window state at the moment of showing: the dialog restores itself first (false
        // here) and is minimized again once the runner returns.
        minimizedWhileShown.push_back(f.dialog->isMinimized());
    });
    f.dialog->OnTimer(1);
    f.dialog->OnTimer(2); // other timers are ignored
    f.dialog->OnTimer(1);
    // Two ticks of timer 1 give one showing and one beep: the second tick finds the message
    // already dealt with.
    EXPECT_EQ(shown, std::vector<std::string>{"due"});
    EXPECT_EQ(minimizedWhileShown, std::vector<bool>{false});
    EXPECT_TRUE(f.dialog->isMinimized());
    EXPECT_EQ(f.prompts.beeps, std::vector<unsigned>{MB_ICONEXCLAMATION});
}

TEST(MainDlg, NothingIsShownWhileRestored) {
    MainDialogFixture f;
    f.StoreEntries({MakeEntry("due", 2026, 3, 1, 12, 0)});
    f.Open();
    int shown = 0;
    f.dialog->SetDisplayRunner([&](const DazuvuzEntry&) { ++shown; });
    f.dialog->OnTimer(1);
    EXPECT_EQ(shown, 0);
    // The tick before this left the message pending, so the same tick after minimizing shows it
    // and the count goes from 0 to 1.
    f.Click(IDC_MINIMIZE);
    f.dialog->OnTimer(1);
    EXPECT_EQ(shown, 1);
}

namespace {
class ListLineInTheDialog : public ::testing::TestWithParam<ListLineCase> {};
} // namespace

// The cases shared with the model's tests (ListLineCases.h), read off the dialog's list.
TEST_P(ListLineInTheDialog, NameTabAndState) {
    MainDialogFixture f;
    DazuvuzEntry entry = MakeEntry(GetParam().entryName);
    entry.active = GetParam().active ? 1 : 0;
    f.StoreEntries({entry});
    f.Open();
    ASSERT_EQ(f.dialog->List().GetCount(), 1);
    EXPECT_EQ(f.dialog->List().GetText(0), GetParam().line);
    EXPECT_EQ(f.dialog->List().GetText(0).size(), GetParam().length);
}
INSTANTIATE_TEST_SUITE_P(, ListLineInTheDialog, ::testing::ValuesIn(kListLineCases), ListLineTestName);

TEST(MainDlg, NoMaximizeAndNoResize) {
    MainDialogFixture f;
    f.Open();
    const Qt::WindowFlags flags = f.dialog->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    // Qt keeps a window's size between its minimum and maximum, so equal values fix it.
    EXPECT_EQ(f.dialog->minimumSize(), f.dialog->maximumSize());
}

TEST(MainDlg, ADueMessageOpensTheRealDisplayDialogOverTheRestoredWindow) {
    MainDialogFixture f;
    DazuvuzEntry entry = MakeEntry("Call Anna", 2026, 3, 1, 12, 0);
    CopyToFixed(entry.text, "About the tickets");
    f.StoreEntries({entry});
    f.Open();
    f.Click(IDC_MINIMIZE);
    QString caption, text;
    bool ownerRestored = false;
    // Set up before OnTimer, which blocks while the pop-up is open; the lambda fires inside the
    // pop-up's own event loop. No display runner is set, so the real dialog appears.
    QTimer::singleShot(50, [&] {
        auto* dialog = qobject_cast<CDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        text = QString::fromStdString(dialog->GetDlgItemText(IDC_MESSAGE_TEXT));
        ownerRestored = !f.dialog->isMinimized();
        // Ends the modal loop, which lets OnTimer return and the window be minimized again.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    f.dialog->OnTimer(1);
    EXPECT_EQ(caption, "Call Anna");
    EXPECT_EQ(text, "About the tickets");
    EXPECT_TRUE(ownerRestored);
    EXPECT_TRUE(f.dialog->isMinimized());
}

TEST(MainDlg, TheRealTimerTicksInsideTheDisplayDialogItsTickOpened) {
    MainDialogFixture f;
    DazuvuzEntry first = MakeEntry("First", 2026, 3, 1, 12, 0);
    first.repeatMinutes = 1;
    f.StoreEntries({first, MakeEntry("Second", 2026, 3, 1, 12, 0)});
    f.store.Set("Configuration", "Show minimized", 1);
    // Built by hand instead of with f.Open(), so that the short check interval is in place before
    // Create().
    f.dialog = std::make_unique<CMainDlg>(f.store, f.prompts, f.clock);
    f.dialog->SetDueCheckInterval(30);
    f.dialog->Create();
    f.dialog->show();

    // What the user does, step by step, from inside whichever modal loop is running.
    enum Step { WaitForFirst, WaitForNestedTick, WaitForSecond };
    // The step outlives each poll. Expected path: "First" opens, the clock moves on, a nested tick
    // re-arms "First", Escape closes it, and "Second" opens.
    Step step = WaitForFirst;
    bool firstReArmedWhileOpen = false;
    bool secondOpenedAfterFirstClosed = false;
    const auto closeAndStopShowing = [&](QWidget* open) {
        // Switched off before the key is sent: "First" is due again by then, and a later tick
        // could otherwise open another pop-up. This also serves as the way out if the steps do not
        // complete, when no window may be open.
        f.dialog->State().messagesActivated = 0;
        if (open)
            QTest::keyClick(open, Qt::Key_Escape);
    };
    const bool finished = ActAsUser(
        [&](QWidget* open) {
            const QString caption = open ? open->windowTitle() : QString();
            switch (step) {
            case WaitForFirst:
                if (caption == "First") {
                    // Advance counts seconds, so 61 is just past the 60 of one repeat.
                    f.clock.Advance(61); // the repeat of one minute is due again
                    step = WaitForNestedTick;
                }
                return false;
            case WaitForNestedTick:
                // "First" is still open, so its entry being armed again is the sign that a tick
                // ran inside its modal loop.
                if (caption == "First" && f.dialog->State().table.entries[0].armed) {
                    firstReArmedWhileOpen = true;
                    QTest::keyClick(open, Qt::Key_Escape);
                    step = WaitForSecond;
                }
                return false;
            case WaitForSecond:
                // Polls that find no window, or "First" still closing, are waited out.
                if (caption != "Second")
                    return false;
                secondOpenedAfterFirstClosed = true;
                closeAndStopShowing(open);
                return true;
            }
            return false;
        },
        closeAndStopShowing);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(firstReArmedWhileOpen) << "no tick ran inside the display dialog";
    EXPECT_TRUE(secondOpenedAfterFirstClosed);
    EXPECT_TRUE(f.dialog->isMinimized());
}

// An error box that a tick raises while the window is minimized runs its own modal loop; the
// ticks inside it run the show pass, so a message that falls due meanwhile is shown over it.
TEST(MainDlg, TicksInsideAnErrorBoxOfTheDueCheckShowWhatFallsDue) {
    MainDialogFixture f;
    // With showDays at 1, a message of 1 February is long expired on 1 March, so the check
    // switches it off and tries to save that.
    DazuvuzEntry expired = MakeEntry("Expired", 2026, 2, 1, 12, 0);
    expired.showDays = 1;
    f.StoreEntries({expired, MakeEntry("Due", 2026, 3, 1, 12, 0)});
    f.store.Set("Configuration", "Show minimized", 1);
    f.store.refuseCommit = true; // the expiry's save fails and raises the error box
    // Real prompts rather than the fixture's recording ones, because the test needs a message box
    // with a modal loop of its own.
    QtPrompts prompts;
    CMainDlg dialog(f.store, prompts, f.clock);
    prompts.SetOwner(&dialog);
    std::vector<std::string> shown;
    bool shownOverTheBox = false;
    dialog.SetDisplayRunner([&](const DazuvuzEntry& entry) {
        shown.push_back(entry.name);
        // The runner opens no window itself, so an active message box here is the error box still
        // waiting underneath.
        shownOverTheBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
    });
    dialog.SetDueCheckInterval(30);
    dialog.Create();
    dialog.show();

    QString boxText;
    const auto answer = [&](QWidget* open) {
        if (auto* box = qobject_cast<QMessageBox*>(open))
            QTest::keyClick(box, Qt::Key_Return);
    };
    ActAsUser(
        [&](QWidget* open) {
            if (auto* box = qobject_cast<QMessageBox*>(open)) {
                boxText = box->text();
                // The box is left open until a message has been shown; answering it sooner would
                // end the loop whose ticks are being tested.
                if (!shown.empty())
                    answer(box);
            }
            return dialog.State().globalError != 0;
        },
        answer, 3000);
    EXPECT_EQ(dialog.State().globalError, 1);
    EXPECT_EQ(boxText, QStringLiteral("Error in saving message data."));
    // One showing, although ticks go on while the box is open.
    EXPECT_EQ(shown, std::vector<std::string>{"Due"});
    EXPECT_TRUE(shownOverTheBox);
    // The change holds in memory even though the store refused the commit.
    EXPECT_EQ(dialog.State().table.entries[0].active, 0) << "the expired message was switched off";
}

// The main dialog is the program's own window with a task-bar button: a window manager that
// refuses to minimize dialogs (GNOME's) must still see an ordinary window. Its pop-up stays a
// dialog owned by it.
TEST(MainDlg, IsAnOrdinaryWindowThatOffersMinimizing) {
    MainDialogFixture f;
    f.Open();
    EXPECT_EQ(f.dialog->windowType(), Qt::Window);
    EXPECT_TRUE(f.dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(f.dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    DazuvuzEntry entry = MakeEntry("Owned");
    // Not shown, since the window type is already set by construction. Declared after the fixture,
    // it is destroyed before the owner it was given.
    CShowDazuvuzDlg popup(entry, f.clock, f.dialog.get());
    EXPECT_EQ(popup.windowType(), Qt::Dialog);
}
