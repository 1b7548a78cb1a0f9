#include "ListCommands.h"

#include "EditScript.h"
#include "EntryMaker.h"
#include "FakeClock.h"
#include "FakeListBox.h"
#include "ListLine.h"
#include "RecordingPrompts.h"
#include "SaveRecorder.h"
#include "TestOptions.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace {
const char* kDouble = "Double message name!\nYou have to enter a distinct message name.";
const char* kGlobal = "A global error occurred!\nPlease exit application.";
const char* kInternal = "An internal error occurred!";

// The commands over a state as loading leaves it and a list box without a window. The edit
// dialog answers from a script; each save is recorded.
struct Commands {
    RecordingPrompts prompts;
    FakeClock clock{CTime(2026, 3, 1, 12, 0, 0)};
    DazuvuzState state;
    FakeListBox list;
    EditScript edits;
    SaveRecorder saved;
    int buttonUpdates = 0;
    std::vector<bool> listControlsShown;
    std::unique_ptr<ListCommands> commands;

    explicit Commands(const std::vector<DazuvuzEntry>& entries = {}, const TestOptions& options = {}) {
        Load(entries, options);
        for (int i = 0; i < state.table.count; ++i)
            list.AddString(FormatListLine(state.table.entries[i]));
        ListCommandsWiring wiring{
            [this](DazuvuzEntry& entry, int) { return edits(entry); }, [this] { ++buttonUpdates; },
            [this](bool show) { listControlsShown.push_back(show); }, [this] { return saved(state); }};
        commands = std::make_unique<ListCommands>(state, list, prompts, clock, wiring);
    }

    // Every entry armed, not waiting, last shown at the load time, as a start of the program
    // leaves it.
    void Load(const std::vector<DazuvuzEntry>& entries, const TestOptions& options) {
        state.messagesActivated = options.messagesActivated;
        state.showTooltips = options.showTooltips;
        state.confirmDeletions = options.confirmDeletions;
        state.showMinimized = options.showMinimized;
        ASSERT_TRUE(state.table.Allocate());
        for (DazuvuzEntry entry : entries) {
            entry.armed = 1;
            entry.awaitingRepeat = 0;
            entry.lastShownTime = clock.Now();
            state.table.Append(entry);
        }
    }

    ListCommands* operator->() { return commands.get(); }
    int SavedCount() const { return static_cast<int>(saved.Last().entries.size()); }
};

constexpr TestOptions kWithoutWarnings{.confirmDeletions = 0};
} // namespace

TEST(ListCommands, AddOffersTheNumberedDefaultEntryAndAppendsIt) {
    Commands c({MakeEntry("a")});
    c.clock.Set(CTime(2026, 5, 6, 7, 8, 9));
    c->Add();
    ASSERT_EQ(c.edits.offered.size(), 1u);
    const DazuvuzEntry& offered = c.edits.offered[0];
    EXPECT_STREQ(offered.name, "Dazuvuz 2");
    EXPECT_STREQ(offered.text, "This is message 2.");
    EXPECT_EQ((std::vector<int>{offered.day, offered.month, offered.year, offered.hour, offered.minute}),
              (std::vector<int>{1, 1, 1996, 0, 0}));
    EXPECT_EQ((std::vector<int>{offered.showDays, offered.repeatMinutes, offered.active, offered.everyDay,
                                offered.armed, offered.awaitingRepeat}),
              (std::vector<int>{0, 0, 1, 0, 1, 0}));
    EXPECT_EQ(offered.lastShownTime.GetTime(), CTime(2026, 5, 6, 7, 8, 9).GetTime());
    ASSERT_EQ(c.state.table.count, 2);
    EXPECT_STREQ(c.state.table.entries[1].name, "Dazuvuz 2");
    EXPECT_EQ(c.list.lines, (std::vector<std::string>{"a\tACTIVE", "Dazuvuz 2\tACTIVE"}));
    EXPECT_EQ(c.SavedCount(), 2);
    EXPECT_EQ(c.buttonUpdates, 1);
}

TEST(ListCommands, AddAfterADeleteProposesATakenNameAndIsRefused) {
    Commands c({MakeEntry("Dazuvuz 1"), MakeEntry("Dazuvuz 2"), MakeEntry("Dazuvuz 3")}, kWithoutWarnings);
    c.list.Select("Dazuvuz 2\tACTIVE");
    c->Delete();
    ASSERT_EQ(c.state.table.count, 2);
    EXPECT_STREQ(c.state.table.entries[1].name, "Dazuvuz 3");
    const int saves = c.saved.Count();
    c->Add();
    EXPECT_STREQ(c.edits.offered.back().name, "Dazuvuz 3");
    EXPECT_EQ(c.prompts.Texts().back(), kDouble);
    EXPECT_EQ(c.state.table.count, 2);
    EXPECT_EQ(c.saved.Count(), saves + 1) << "saved all the same";
}

TEST(ListCommands, AnEntryThatBreaksARuleIsToldAndNotStored) {
    Commands c;
    c.edits.steps = {[](DazuvuzEntry& e) {
        e.month = 13;
        return IDOK;
    }};
    c->Add();
    EXPECT_EQ(c.state.table.count, 0);
    EXPECT_TRUE(c.list.lines.empty());
    ASSERT_EQ(c.prompts.boxes.size(), 1u);
    EXPECT_EQ(c.prompts.boxes[0].title, "Error");
    EXPECT_EQ(c.prompts.boxes[0].style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(c.prompts.beeps, std::vector<unsigned>{MB_ICONEXCLAMATION});
    EXPECT_EQ(c.prompts.events.front(), "beep") << "the beep comes before the box";
    EXPECT_EQ(c.SavedCount(), 0);
}

TEST(ListCommands, CopyProposesANewNameAndKeepsTheRest) {
    DazuvuzEntry source = MakeEntry("Source", 2027, 7, 4, 18, 45);
    source.repeatMinutes = 12;
    Commands c({source, MakeEntry("Other")});
    c.edits.steps = {EditScript::Cancel, EditScript::AcceptUnchanged};
    c.list.Select("Source\tACTIVE");
    const int saves = c.saved.Count();
    c->Copy();
    EXPECT_EQ(c.state.table.count, 2);
    EXPECT_EQ(c.saved.Count(), saves + 1) << "Cancel saves without a change";
    c->Copy();
    ASSERT_EQ(c.state.table.count, 3);
    const DazuvuzEntry& copy = c.state.table.entries[2];
    EXPECT_STREQ(copy.name, "Dazuvuz 3");
    EXPECT_STREQ(copy.text, "Text of Source");
    EXPECT_EQ(copy.year, 2027);
    EXPECT_EQ(copy.repeatMinutes, 12);
}

TEST(ListCommands, EditKeepsItsOwnNameButCannotTakeAnother) {
    Commands c({MakeEntry("alpha"), MakeEntry("beta")});
    c.edits.steps = {[](DazuvuzEntry& e) {
                         e.hour = 21;
                         return IDOK;
                     },
                     [](DazuvuzEntry& e) {
                         CopyToFixed(e.name, "alpha");
                         e.hour = 5;
                         return IDOK;
                     },
                     [](DazuvuzEntry& e) {
                         e.hour = 6;
                         return IDCANCEL;
                     }};
    c.state.table.entries[1].armed = 0; // shown already
    c.list.Select("beta\tACTIVE");
    c->Edit();
    EXPECT_EQ(c.state.table.entries[1].hour, 21);
    EXPECT_EQ(c.state.table.entries[1].armed, 1) << "an edited message is armed again";
    EXPECT_EQ(c.list.lines, (std::vector<std::string>{"alpha\tACTIVE", "beta\tACTIVE"}));
    c.list.Select("beta\tACTIVE");
    const int saves = c.saved.Count();
    c->Edit();
    EXPECT_EQ(c.prompts.Texts().back(), kDouble);
    EXPECT_STREQ(c.state.table.entries[1].name, "beta");
    EXPECT_EQ(c.state.table.entries[1].hour, 21);
    EXPECT_EQ(c.saved.Count(), saves + 1) << "a refused edit saves all the same";
    c->Edit();
    EXPECT_EQ(c.state.table.entries[1].hour, 21);
    EXPECT_EQ(c.saved.Count(), saves + 2) << "a cancelled edit saves all the same";
}

TEST(ListCommands, WithoutASelectionEditCopyAndDeleteDoNothingButDeleteSaves) {
    Commands c({MakeEntry("a")});
    const int saves = c.saved.Count();
    c->Edit();
    c->Copy();
    EXPECT_TRUE(c.edits.offered.empty());
    EXPECT_EQ(c.saved.Count(), saves);
    c->Delete();
    EXPECT_EQ(c.state.table.count, 1);
    EXPECT_TRUE(c.prompts.boxes.empty());
    EXPECT_EQ(c.saved.Count(), saves + 1);
}

TEST(ListCommands, DeleteAsksWhenConfirmationsAreOn) {
    Commands c({MakeEntry("a"), MakeEntry("b")});
    c.prompts.answers = {IDNO, IDYES};
    c.list.Select("a\tACTIVE");
    const int saves = c.saved.Count();
    c->Delete();
    EXPECT_EQ(c.state.table.count, 2);
    EXPECT_EQ(c.saved.Count(), saves + 1) << "No still refreshes and saves";
    ASSERT_FALSE(c.prompts.boxes.empty());
    EXPECT_EQ(c.prompts.boxes.back().text, "Are you sure?\nThis will delete the marked message!");
    EXPECT_EQ(c.prompts.boxes.back().title, "Warning");
    EXPECT_EQ(c.prompts.boxes.back().style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(c.prompts.events.front(), "beep") << "the question comes after the beep";
    c->Delete();
    EXPECT_EQ(c.list.lines, std::vector<std::string>{"b\tACTIVE"});
    EXPECT_EQ(c.SavedCount(), 1);
}

TEST(ListCommands, ClearAllAnsweredNoSavesNothing) {
    Commands c({MakeEntry("a")});
    c.prompts.answers = {IDNO};
    const int saves = c.saved.Count();
    c->ClearAll();
    EXPECT_EQ(c.state.table.count, 1);
    EXPECT_EQ(c.saved.Count(), saves);
    c->ClearAll();
    EXPECT_EQ(c.state.table.count, 0);
    EXPECT_TRUE(c.list.lines.empty());
    EXPECT_EQ(c.SavedCount(), 0);
}

TEST(ListCommands, NamesDifferingInCaseActOnTheirOwnLines) {
    Commands c({MakeEntry("Tea"), MakeEntry("tea")}, kWithoutWarnings);
    c.list.Select("tea\tACTIVE");
    c->Delete();
    ASSERT_EQ(c.state.table.count, 1);
    EXPECT_STREQ(c.state.table.entries[0].name, "Tea");
}

TEST(ListCommands, ASelectedLineWithoutItsEntryIsAnInternalErrorThatStopsTheCommands) {
    Commands c({MakeEntry("a")});
    c.list.AddString("stray\tACTIVE");
    c.list.Select("stray\tACTIVE");
    c->Edit();
    EXPECT_EQ(c.prompts.Texts(), std::vector<std::string>{kInternal});
    EXPECT_EQ(c.state.globalError, 1);
    c->Add();
    EXPECT_EQ(c.prompts.Texts().back(), kGlobal);
    EXPECT_TRUE(c.edits.offered.empty());
}

TEST(ListCommands, GlobalErrorRefusesEveryCommand) {
    Commands c({MakeEntry("a")});
    c.list.Select("a\tACTIVE");
    c.state.globalError = 1;
    const int saves = c.saved.Count();
    c->Add();
    c->Copy();
    c->Edit();
    c->Delete();
    c->ClearAll();
    c->ToggleActivation();
    c->SelectionChanged();
    EXPECT_EQ(c.prompts.Texts(), std::vector<std::string>(6, kGlobal));
    EXPECT_EQ(c.saved.Count(), saves);
    EXPECT_EQ(c.state.table.count, 1);
    EXPECT_EQ(c.state.messagesActivated, 1);
    EXPECT_EQ(c.buttonUpdates, 0);
}

TEST(ListCommands, AFullTableRefusesAddAndCopyWithoutOpeningTheDialog) {
    std::vector<DazuvuzEntry> entries;
    for (int i = 0; i < 100; ++i)
        entries.push_back(MakeEntry("m" + std::to_string(i)));
    Commands c(entries);
    c->Add();
    c->Copy();
    EXPECT_EQ(c.prompts.boxes.size(), 1u)
        << "Copy without a selection does nothing, not even on a full table";
    c.list.Select("m5\tACTIVE");
    c->Copy();
    EXPECT_TRUE(c.edits.offered.empty());
    EXPECT_EQ(c.state.table.count, 100);
    EXPECT_EQ(c.list.GetCount(), 100);
    ASSERT_EQ(c.prompts.boxes.size(), 2u);
    EXPECT_EQ(c.prompts.boxes[0].title, "Error");
    EXPECT_NE(c.prompts.boxes[0].text.find("100"), std::string::npos);
}

TEST(ListCommands, SwitchesFlipShowAndSave) {
    Commands c({MakeEntry("a")});
    c->ToggleActivation();
    EXPECT_EQ(c.listControlsShown, std::vector<bool>{false});
    EXPECT_EQ(c.saved.Last().messagesActivated, 0);
    c->ToggleActivation();
    EXPECT_EQ(c.listControlsShown, (std::vector<bool>{false, true}));
    EXPECT_EQ(c.saved.Last().messagesActivated, 1);

    bool appliedBeforeTheSave = false;
    c->ToggleOption(&DazuvuzState::showMinimized,
                    [&] { appliedBeforeTheSave = c.saved.Last().showMinimized == 0; });
    EXPECT_TRUE(appliedBeforeTheSave);
    EXPECT_EQ(c.saved.Last().showMinimized, 1);
    c->ToggleOption(&DazuvuzState::confirmDeletions);
    EXPECT_EQ(c.saved.Last().confirmDeletions, 0);
}
