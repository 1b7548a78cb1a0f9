/*
 * Runs the list's commands without a window, on a real state and table but with a fake list box, a
 * fake clock, recorded prompts and recorded saves. Start fills the table and the list and then
 * builds the ListCommands; the other calls need it to have run. The shared cases reach the
 * commands through the driver's interface, while the last two tests call them directly and look at
 * the recorders.
 */
#include "ListCommands.h"

#include "EditScript.h"
#include "EntryMaker.h"
#include "FakeClock.h"
#include "FakeListBox.h"
#include "ListCommandsCases.h"
#include "ListLine.h"
#include "RecordingPrompts.h"
#include "SaveRecorder.h"
#include "TestOptions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// The commands over a state as loading leaves it and a list box without a window. The edit
// dialog answers from a script; each save is recorded; the window's parts are counted.
class Commands final : public ListCommandsDriver {
public:
    // Both arguments are members of this class and are constructed only after the base, so the
    // base constructor may keep references to them but must not use them yet.
    Commands() : ListCommandsDriver(recordedPrompts, fakeClock) {}

    // Every entry armed, not waiting, last shown at the load time, as a start of the program
    // leaves it.
    void Start(const std::vector<DazuvuzEntry>& entries, const TestOptions& options = {}) override {
        state.messagesActivated = options.messagesActivated;
        state.showTooltips = options.showTooltips;
        state.confirmDeletions = options.confirmDeletions;
        state.showMinimized = options.showMinimized;
        ASSERT_TRUE(state.table.Allocate());
        // Each entry is a copy, so the three fields set here do not change the caller's list.
        for (DazuvuzEntry entry : entries) {
            entry.armed = 1;
            entry.awaitingRepeat = 0;
            entry.lastShownTime = clock.Now();
            state.table.Append(entry);
        }
        // The lines are added in table order, so line i of the list shows entry i of the table.
        for (int i = 0; i < state.table.count; ++i)
            list.AddString(FormatListLine(state.table.entries[i]));
        // The callbacks capture this driver, so they are good only as long as it lives and stays
        // where it is.
        ListCommandsWiring wiring{
            [this](DazuvuzEntry& entry, int) { return edits(entry); }, [this] { ++buttonUpdates; },
            [this](bool show) { listControlsShown.push_back(show); }, [this] { return saved(state); }};
        commands = std::make_unique<ListCommands>(state, list, prompts, clock, wiring);
    }
    DazuvuzState& State() override { return state; }

    void Add() override { commands->Add(); }
    void Copy() override { commands->Copy(); }
    void Edit() override { commands->Edit(); }
    void Delete() override { commands->Delete(); }
    void ClearAll() override { commands->ClearAll(); }
    void ToggleActivation() override { commands->ToggleActivation(); }
    void ToggleShowMinimized() override { commands->ToggleOption(&DazuvuzState::showMinimized); }
    void ToggleConfirmDeletions() override { commands->ToggleOption(&DazuvuzState::confirmDeletions); }
    void Select(const std::string& line) override {
        list.Select(line);
        // Stands for the notice a real list box sends its window when the user clicks a line.
        commands->SelectionChanged();
    }
    // Only the list gets the line, so it has no entry in the table behind it.
    void AddStrayLine(const std::string& line) override { list.AddString(line); }

    std::vector<std::string> Lines() override { return list.lines; }
    // The fake list marks no selection with -1, which is no line to ask the text of.
    std::string SelectedLine() override { return list.selected == -1 ? "" : list.GetText(list.selected); }
    int Saves() override { return saved.Count(); }
    Saved LastSaved() override {
        // Without any save there is no last one to convert, so the caller gets a default Saved.
        if (saved.saves.empty())
            return {};
        const SaveRecorder::Saved& last = saved.Last();
        Saved result{.count = static_cast<int>(last.entries.size()),
                     .messagesActivated = last.messagesActivated,
                     .confirmDeletions = last.confirmDeletions,
                     .showMinimized = last.showMinimized};
        for (const DazuvuzEntry& entry : last.entries)
            result.names.emplace_back(entry.name);
        return result;
    }
    std::vector<bool> ListControlsShown() override { return listControlsShown; }
    // The calls are counted here, so the optional always holds a number.
    std::optional<int> ButtonUpdates() override { return buttonUpdates; }

    ListCommands* operator->() { return commands.get(); }

    RecordingPrompts recordedPrompts;
    FakeClock fakeClock{CTime(2026, 3, 1, 12, 0, 0)};
    DazuvuzState state;
    FakeListBox list;
    SaveRecorder saved;
    int buttonUpdates = 0;
    std::vector<bool> listControlsShown;
    // Null until Start. As the last member it is destroyed first, while the state, the list and
    // the recorders it works with still exist.
    std::unique_ptr<ListCommands> commands;
};

class ListCommandsWithoutAWindow : public ::testing::TestWithParam<ListCommandsCase> {};
} // namespace

// The cases shared with the dialog's tests (ListCommandsCases.h).
TEST_P(ListCommandsWithoutAWindow, Case) {
    Commands driver;
    GetParam().run(driver);
}
INSTANTIATE_TEST_SUITE_P(, ListCommandsWithoutAWindow, ::testing::ValuesIn(kListCommandsCases),
                         [](const ::testing::TestParamInfo<ListCommandsCase>& info) {
                             // GoogleTest makes the test's name from this, so the case names must
                             // be unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// What only the commands' own calls show: a click cannot reach Edit, Copy or Delete without a
// selection (the dialog disables them), and the dialog applies an option by itself.
TEST(ListCommandsWiring, WithoutASelectionEditCopyAndDeleteDoNothingButDeleteSaves) {
    Commands c;
    c.Start({MakeEntry("a")});
    // Counted after Start, so that only saves made by the commands below make a difference.
    const int saves = c.saved.Count();
    c->Edit();
    c->Copy();
    EXPECT_TRUE(c.edits.offered.empty());
    EXPECT_EQ(c.saved.Count(), saves);
    // With nothing selected the entry stays and no question is asked, yet the number of saves goes
    // up by one.
    c->Delete();
    EXPECT_EQ(c.state.table.count, 1);
    EXPECT_TRUE(c.prompts.boxes.empty());
    EXPECT_EQ(c.saved.Count(), saves + 1);
}

TEST(ListCommandsWiring, AnOptionIsAppliedBeforeItIsSaved) {
    Commands c;
    c.Start({MakeEntry("a")});
    bool appliedBeforeTheSave = false;
    // The callback looks at the moment between the change and the save: the option is already 1,
    // but nothing has been recorded. If it never ran, the flag would stay false and the test would
    // fail.
    c->ToggleOption(&DazuvuzState::showMinimized,
                    [&] { appliedBeforeTheSave = c.saved.saves.empty() && c.state.showMinimized == 1; });
    EXPECT_TRUE(appliedBeforeTheSave);
    EXPECT_EQ(c.saved.Last().showMinimized, 1);
}
