#include "EditScript.h"
#include "FixedText.h"
#include "ListCommandsCases.h"
#include "MainDialogFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>

namespace {
// The edit dialog answered from a script instead of the user.
void Install(EditScript& script, CMainDlg& dialog) {
    dialog.SetEditRunner([&script](DazuvuzEntry& entry, int) { return script(entry); });
}

// The shared cases on the real main dialog over an in-memory store: the commands are the
// dialog's buttons and switches clicked, a selection is a line selected in its list, and what was
// saved is read back from the store.
class DialogDriver final : public ListCommandsDriver {
public:
    DialogDriver() : ListCommandsDriver(f.prompts, f.clock) {}

    void Start(const std::vector<DazuvuzEntry>& entries, const TestOptions& options = {}) override {
        SeedStore(f.store, entries, options);
        f.Open();
        Install(edits, *f.dialog);
        commitsAtStart = f.store.commitCount;
    }
    DazuvuzState& State() override { return f.dialog->State(); }

    void Add() override { f.Click(IDC_ADD); }
    void Copy() override { f.Click(IDC_COPY); }
    void Edit() override { f.Click(IDC_EDIT); }
    void Delete() override { f.Click(IDC_DELETE); }
    void ClearAll() override { f.Click(IDC_CLEAR_ALL); }
    void ToggleActivation() override {
        CheckBox(IDC_ACTIVATE)->click();
        listControlsShown.push_back(f.Visible(IDC_LIST) && f.Visible(IDC_CLEAR_ALL) &&
                                    f.Enabled(IDC_CLEAR_ALL));
    }
    void ToggleShowMinimized() override { CheckBox(IDC_SHOW_MINIMIZED)->click(); }
    void ToggleConfirmDeletions() override { CheckBox(IDC_CONFIRM_DELETIONS)->click(); }
    void Select(const std::string& line) override { f.Select(line); }
    void AddStrayLine(const std::string& line) override { f.dialog->List().AddString(line); }

    std::vector<std::string> Lines() override { return f.Lines(); }
    std::string SelectedLine() override {
        const int selected = f.dialog->List().GetCurSel();
        return selected == -1 ? "" : f.dialog->List().GetText(selected);
    }
    int Saves() override { return f.store.commitCount - commitsAtStart; }
    Saved LastSaved() override {
        Saved saved{.count = f.store.GetProfileInt("Configuration", "Number of messages", -1),
                    .messagesActivated = f.store.GetProfileInt("Configuration", "Activated messages", -1),
                    .confirmDeletions = f.store.GetProfileInt("Configuration", "Show warnings", -1),
                    .showMinimized = f.store.GetProfileInt("Configuration", "Show minimized", -1)};
        for (int i = 0; i < saved.count; ++i)
            saved.names.push_back(
                f.store.GetProfileString("Dazuvuzs", "DazuvuzName" + std::to_string(i), ""));
        return saved;
    }
    // Whether the list and its Clear all button were shown and usable after each switch.
    std::vector<bool> ListControlsShown() override { return listControlsShown; }
    std::optional<int> ButtonUpdates() override { return std::nullopt; }

private:
    QCheckBox* CheckBox(int id) { return qobject_cast<QCheckBox*>(f.dialog->GetDlgItem(id)); }

    MainDialogFixture f;
    int commitsAtStart = 0;
    std::vector<bool> listControlsShown;
};

class ListCommandsInTheDialog : public ::testing::TestWithParam<ListCommandsCase> {};
} // namespace

// The cases shared with the model's tests (ListCommandsCases.h).
TEST_P(ListCommandsInTheDialog, Case) {
    DialogDriver driver;
    GetParam().run(driver);
}
INSTANTIATE_TEST_SUITE_P(, ListCommandsInTheDialog, ::testing::ValuesIn(kListCommandsCases),
                         [](const ::testing::TestParamInfo<ListCommandsCase>& info) {
                             return std::string(info.param.name);
                         });

// What only the dialog's widgets show: the list's sorted order, its buttons, its double click.
TEST(MainDlgList, EditReplacesTheLineInItsSortedPlaceAndClearsTheSelection) {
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

TEST(MainDlgList, DoubleClickWithoutSelectionDoesNothing) {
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
