#include "EditScript.h"
#include "FixedText.h"
#include "MainDialogFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>

namespace {
// The edit dialog answered from a script instead of the user.
void Install(EditScript& script, CMainDlg& dialog) {
    dialog.SetEditRunner([&script](DazuvuzEntry& entry, int) { return script(entry); });
}
} // namespace

TEST(ListCommandsInTheDialog, TwoAddsOnAnEmptyTable) {
    MainDialogFixture f;
    f.Open();
    EditScript script;
    Install(script, *f.dialog);
    f.Click(IDC_ADD);
    f.Click(IDC_ADD);
    ASSERT_EQ(f.dialog->State().table.count, 2);
    const DazuvuzEntry& second = f.dialog->State().table.entries[1];
    EXPECT_STREQ(second.name, "Dazuvuz 2");
    EXPECT_STREQ(second.text, "This is message 2.");
    EXPECT_EQ(second.year, 1996);
    EXPECT_EQ(second.active, 1);
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"Dazuvuz 1\tACTIVE", "Dazuvuz 2\tACTIVE"}));
    EXPECT_EQ(f.store.GetProfileInt("Configuration", "Number of messages", -9), 2);
    EXPECT_EQ(f.store.GetProfileString("Dazuvuzs", "DazuvuzName1", ""), "Dazuvuz 2");
}

TEST(ListCommandsInTheDialog, CopyProposesANewNameAndKeepsTheRest) {
    MainDialogFixture f;
    DazuvuzEntry source = MakeEntry("Source", 2027, 7, 4, 18, 45);
    source.repeatMinutes = 12;
    f.StoreEntries({source, MakeEntry("Other")});
    f.Open();
    EditScript script;
    script.steps = {EditScript::Cancel, EditScript::AcceptUnchanged};
    Install(script, *f.dialog);
    f.Select("Source\tACTIVE");
    const int commits = f.store.commitCount;
    f.Click(IDC_COPY);
    EXPECT_EQ(f.dialog->State().table.count, 2);
    EXPECT_EQ(f.store.commitCount, commits + 1) << "Cancel saves without a change";
    f.Click(IDC_COPY);
    ASSERT_EQ(f.dialog->State().table.count, 3);
    const DazuvuzEntry& copy = f.dialog->State().table.entries[2];
    EXPECT_STREQ(copy.name, "Dazuvuz 3");
    EXPECT_STREQ(copy.text, "Text of Source");
    EXPECT_EQ(copy.year, 2027);
    EXPECT_EQ(copy.repeatMinutes, 12);
    EXPECT_EQ(f.dialog->List().GetText(f.dialog->List().GetCurSel()), "Source\tACTIVE") << "selection stays";
}

TEST(ListCommandsInTheDialog, EditReplacesTheLineInItsSortedPlaceAndClearsTheSelection) {
    MainDialogFixture f;
    f.StoreEntries({MakeEntry("alpha"), MakeEntry("beta")});
    f.Open();
    EditScript script;
    script.steps = {[](DazuvuzEntry& e) {
        CopyToFixed(e.name, "Aardvark");
        e.active = 0;
        return IDOK;
    }};
    Install(script, *f.dialog);
    f.Select("beta\tACTIVE");
    f.Click(IDC_EDIT);
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{"Aardvark\tINACTIVE", "alpha\tACTIVE"}));
    EXPECT_EQ(f.dialog->List().GetCurSel(), -1);
    EXPECT_FALSE(f.Enabled(IDC_EDIT));
    EXPECT_EQ(f.store.GetProfileString("Dazuvuzs", "DazuvuzName1", ""), "Aardvark");
}

TEST(ListCommandsInTheDialog, DeleteAsksWhenConfirmationsAreOn) {
    MainDialogFixture f;
    f.StoreEntries({MakeEntry("a"), MakeEntry("b")});
    f.Open();
    f.prompts.answers = {IDNO, IDYES};
    f.Select("a\tACTIVE");
    const int commits = f.store.commitCount;
    f.Click(IDC_DELETE);
    EXPECT_EQ(f.dialog->State().table.count, 2);
    EXPECT_EQ(f.store.commitCount, commits + 1) << "No still refreshes and saves";
    ASSERT_FALSE(f.prompts.boxes.empty());
    EXPECT_EQ(f.prompts.boxes.back().text, "Are you sure?\nThis will delete the marked message!");
    EXPECT_EQ(f.prompts.boxes.back().title, "Warning");
    EXPECT_EQ(f.prompts.boxes.back().style, MB_YESNO | MB_ICONQUESTION);
    f.Click(IDC_DELETE);
    EXPECT_EQ(f.Lines(), std::vector<std::string>{"b\tACTIVE"});
    EXPECT_EQ(f.store.GetProfileInt("Configuration", "Number of messages", -9), 1);
}

TEST(ListCommandsInTheDialog, ClearAllAnsweredNoSavesNothing) {
    MainDialogFixture f;
    f.StoreEntries({MakeEntry("a")});
    f.Open();
    f.prompts.answers = {IDNO};
    const int commits = f.store.commitCount;
    f.Click(IDC_CLEAR_ALL);
    EXPECT_EQ(f.dialog->State().table.count, 1);
    EXPECT_EQ(f.store.commitCount, commits);
    f.Click(IDC_CLEAR_ALL);
    EXPECT_EQ(f.dialog->State().table.count, 0);
    EXPECT_EQ(f.dialog->List().GetCount(), 0);
}

TEST(ListCommandsInTheDialog, DoubleClickWithoutSelectionDoesNothing) {
    MainDialogFixture f;
    f.StoreEntries({MakeEntry("a")});
    f.Open();
    EditScript script;
    Install(script, *f.dialog);
    const int commits = f.store.commitCount;
    emit f.dialog->List().doubleClicked();
    EXPECT_TRUE(script.offered.empty());
    EXPECT_EQ(f.store.commitCount, commits);
}

TEST(ListCommandsInTheDialog, ActivationSwitchHidesAndShowsTheListAndSaves) {
    MainDialogFixture f;
    f.StoreEntries({MakeEntry("a")});
    f.Open();
    auto* box = qobject_cast<QCheckBox*>(f.dialog->GetDlgItem(IDC_ACTIVATE));
    box->click();
    EXPECT_FALSE(f.Visible(IDC_LIST));
    EXPECT_FALSE(f.Visible(IDC_CLEAR_ALL));
    EXPECT_EQ(f.store.GetProfileInt("Configuration", "Activated messages", -9), 0);
    box->click();
    EXPECT_TRUE(f.Visible(IDC_LIST));
    EXPECT_TRUE(f.Enabled(IDC_CLEAR_ALL));
    EXPECT_EQ(f.store.GetProfileInt("Configuration", "Activated messages", -9), 1);
}
