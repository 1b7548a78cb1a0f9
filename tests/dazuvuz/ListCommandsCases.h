/*
 * Holds the list commands' expected behaviour as a table of named cases, each a function that
 * works on an abstract driver. A case calls Start first, then gives commands as a user would, and
 * checks the table, the list's lines, the recorded prompts and the last save. Answers to boxes and
 * to the edit dialog are scripted beforehand through the driver's public members. Because a case
 * sees nothing but the driver, the same expectations hold with and without a window.
 */
#pragma once
#include "DazuvuzState.h"
#include "DialogResults.h"
#include "EditScript.h"
#include "EntryMaker.h"
#include "FakeClock.h"
#include "RecordingPrompts.h"
#include "TestOptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The list commands' cases, written once and run by two drivers: the model's ListCommands over a
// list box without a window (core_ListCommandsWithoutAWindow) and the real main dialog, its
// buttons and switches clicked (ui_ListCommandsInTheDialog).

// What a case does and sees, in the user's terms. Each driver starts from the messages and
// options a start of the program leaves, with the edit dialog answered by `edits`.
class ListCommandsDriver {
public:
    // What the last save wrote: the message count, the names, and three of the options.
    struct Saved {
        // The values of -1 stand for "nothing saved yet". The cases expect counts from 0 up and
        // options of 0 or 1, so a save that never happened cannot pass for a right one.
        int count = -1;
        std::vector<std::string> names = {};
        int messagesActivated = -1;
        int confirmDeletions = -1;
        int showMinimized = -1;
    };

    // Both are kept by reference and must outlive the driver; the edit script belongs to the
    // driver itself.
    ListCommandsDriver(RecordingPrompts& prompts, FakeClock& clock) : prompts(prompts), clock(clock) {}
    virtual ~ListCommandsDriver() = default;
    ListCommandsDriver(const ListCommandsDriver&) = delete;
    ListCommandsDriver& operator=(const ListCommandsDriver&) = delete;

    virtual void Start(const std::vector<DazuvuzEntry>& entries, const TestOptions& options = {}) = 0;
    virtual DazuvuzState& State() = 0;

    virtual void Add() = 0;
    virtual void Copy() = 0;
    virtual void Edit() = 0;
    virtual void Delete() = 0;
    virtual void ClearAll() = 0;
    virtual void ToggleActivation() = 0;
    virtual void ToggleShowMinimized() = 0;
    virtual void ToggleConfirmDeletions() = 0;
    // The user clicks this line of the list.
    virtual void Select(const std::string& line) = 0;
    // A line without an entry in the table, as a list out of step with it would hold.
    virtual void AddStrayLine(const std::string& line) = 0;

    // The list's lines, top to bottom, and the selected one ("" for none).
    virtual std::vector<std::string> Lines() = 0;
    virtual std::string SelectedLine() = 0;
    // Saves since Start, and what the last one wrote; the cases ask for it only after a save.
    virtual int Saves() = 0;
    virtual Saved LastSaved() = 0;
    // After each switch of the activation, whether the list and its buttons were shown.
    virtual std::vector<bool> ListControlsShown() = 0;
    // How often the list buttons were set to match the table and the selection, where the driver
    // can count it: the dialog cannot (nullopt); its buttons' states are MainDlgTest's.
    virtual std::optional<int> ButtonUpdates() = 0;

    // A read-only view for the checks. A case that has to change an entry behind the commands'
    // back goes through State().table.
    const DazuvuzTable& Table() { return State().table; }

    RecordingPrompts& prompts;
    FakeClock& clock;
    // Each opening of the edit dialog adds the entry it was given to `offered` and is answered by
    // the next of `steps`. Where a case sets no steps, the entry is accepted as it was offered,
    // which the first case relies on.
    EditScript edits;
};

struct ListCommandsCase {
    // A plain function pointer, so the lambdas in the table cannot capture anything; all that a
    // case needs comes from the driver or is made inside it.
    const char* name;
    void (*run)(ListCommandsDriver& d);
};

// A failing case is named in gtest's message, not shown as bytes.
inline void PrintTo(const ListCommandsCase& listCase, std::ostream* out) {
    *out << listCase.name;
}

namespace list_commands_cases {
inline const char* const kDouble = "Double message name!\nYou have to enter a distinct message name.";
inline const char* const kGlobal = "A global error occurred!\nPlease exit application.";
inline const char* const kInternal = "An internal error occurred!";
// With confirmations off, Delete acts at once and the case needs no scripted answer.
inline constexpr TestOptions kWithoutWarnings{.confirmDeletions = 0};
} // namespace list_commands_cases

// One row per case; the name is the test's name under both drivers.
inline const ListCommandsCase kListCommandsCases[] = {
    {"AddOffersTheNumberedDefaultEntryAndAppendsIt",
     [](ListCommandsDriver& d) {
         d.Start({});
         d.Add();
         // The number in the proposed name is the table's count plus one: 1 for an empty table, 2
         // after the first Add.
         EXPECT_STREQ(d.edits.offered.at(0).name, "Dazuvuz 1");
         // The clock is set between the two Adds, so the check of lastShownTime below proves that
         // the second entry got the time of its own making.
         d.clock.Set(CTime(2026, 5, 6, 7, 8, 9));
         d.Add();
         // ASSERT ends the case here if an entry is absent, before the index below would read past
         // the end.
         ASSERT_EQ(d.edits.offered.size(), 2u);
         const DazuvuzEntry& offered = d.edits.offered[1];
         EXPECT_STREQ(offered.name, "Dazuvuz 2");
         EXPECT_STREQ(offered.text, "This is message 2.");
         EXPECT_EQ((std::vector<int>{offered.day, offered.month, offered.year, offered.hour, offered.minute}),
                   (std::vector<int>{1, 1, 1996, 0, 0}));
         EXPECT_EQ((std::vector<int>{offered.showDays, offered.repeatMinutes, offered.active,
                                     offered.everyDay, offered.armed, offered.awaitingRepeat}),
                   (std::vector<int>{0, 0, 1, 0, 1, 0}));
         EXPECT_EQ(offered.lastShownTime.GetTime(), CTime(2026, 5, 6, 7, 8, 9).GetTime());
         ASSERT_EQ(d.Table().count, 2);
         const DazuvuzEntry& second = d.Table().entries[1];
         EXPECT_STREQ(second.name, "Dazuvuz 2");
         EXPECT_STREQ(second.text, "This is message 2.");
         EXPECT_EQ(second.year, 1996);
         EXPECT_EQ(second.active, 1);
         EXPECT_EQ(d.Lines(), (std::vector<std::string>{"Dazuvuz 1\tACTIVE", "Dazuvuz 2\tACTIVE"}));
         EXPECT_EQ(d.LastSaved().count, 2);
         EXPECT_EQ(d.LastSaved().names, (std::vector<std::string>{"Dazuvuz 1", "Dazuvuz 2"}));
         // Two Adds mean two updates; a driver that cannot count them skips the check.
         if (const auto updates = d.ButtonUpdates()) {
             EXPECT_EQ(*updates, 2);
         }
     }},
    {"AddAfterADeleteProposesATakenNameAndIsRefused",
     [](ListCommandsDriver& d) {
         using namespace list_commands_cases;
         // Three entries less one leave a count of 2, so the next Add proposes "Dazuvuz 3", a name
         // that the last entry still holds.
         d.Start({MakeEntry("Dazuvuz 1"), MakeEntry("Dazuvuz 2"), MakeEntry("Dazuvuz 3")}, kWithoutWarnings);
         d.Select("Dazuvuz 2\tACTIVE");
         d.Delete();
         ASSERT_EQ(d.Table().count, 2);
         // The entries behind the deleted one move up, so the third is now at index 1.
         EXPECT_STREQ(d.Table().entries[1].name, "Dazuvuz 3");
         const int saves = d.Saves();
         d.Add();
         EXPECT_STREQ(d.edits.offered.back().name, "Dazuvuz 3");
         EXPECT_EQ(d.prompts.Texts().back(), kDouble);
         EXPECT_EQ(d.Table().count, 2);
         EXPECT_EQ(d.Saves(), saves + 1) << "saved all the same";
     }},
    {"AnEntryThatBreaksARuleIsToldAndNotStored",
     [](ListCommandsDriver& d) {
         d.Start({});
         // The step accepts the dialog with month 13, so the refusal has to come from the
         // command's own check after the dialog has closed.
         d.edits.steps = {[](DazuvuzEntry& e) {
             e.month = 13;
             return IDOK;
         }};
         d.Add();
         EXPECT_EQ(d.Table().count, 0);
         EXPECT_TRUE(d.Lines().empty());
         ASSERT_EQ(d.prompts.boxes.size(), 1u);
         EXPECT_EQ(d.prompts.boxes[0].title, "Error");
         EXPECT_EQ(d.prompts.boxes[0].style, MB_OK | MB_ICONEXCLAMATION);
         EXPECT_EQ(d.prompts.beeps, std::vector<unsigned>{MB_ICONEXCLAMATION});
         EXPECT_EQ(d.prompts.events.front(), "beep") << "the beep comes before the box";
         // A count of 0, not -1, shows that the refused Add saved the unchanged table.
         EXPECT_EQ(d.LastSaved().count, 0);
     }},
    {"CopyProposesANewNameAndKeepsTheRest",
     [](ListCommandsDriver& d) {
         DazuvuzEntry source = MakeEntry("Source", 2027, 7, 4, 18, 45);
         source.repeatMinutes = 12;
         d.Start({source, MakeEntry("Other")});
         // The first Copy is cancelled and the second accepted, in the order of the steps.
         d.edits.steps = {EditScript::Cancel, EditScript::AcceptUnchanged};
         d.Select("Source\tACTIVE");
         const int saves = d.Saves();
         d.Copy();
         EXPECT_EQ(d.Table().count, 2);
         EXPECT_EQ(d.Saves(), saves + 1) << "Cancel saves without a change";
         d.Copy();
         ASSERT_EQ(d.Table().count, 3);
         const DazuvuzEntry& copy = d.Table().entries[2];
         // The name comes from the count of 2 plus one, while text, date and repeat are those of
         // the source.
         EXPECT_STREQ(copy.name, "Dazuvuz 3");
         EXPECT_STREQ(copy.text, "Text of Source");
         EXPECT_EQ(copy.year, 2027);
         EXPECT_EQ(copy.repeatMinutes, 12);
         EXPECT_EQ(d.SelectedLine(), "Source\tACTIVE") << "selection stays";
     }},
    {"EditKeepsItsOwnNameButCannotTakeAnother",
     [](ListCommandsDriver& d) {
         using namespace list_commands_cases;
         d.Start({MakeEntry("alpha"), MakeEntry("beta")});
         // The steps answer the three edits in turn: accepted, refused for the name, cancelled.
         // Each sets another hour, so the checks for 21 show that neither the 5 nor the 6 got into
         // the table.
         d.edits.steps = {[](DazuvuzEntry& e) {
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
         // Cleared directly in the table, so the 1 found after the edit can only come from the
         // edit.
         d.State().table.entries[1].armed = 0; // shown already
         d.Select("beta\tACTIVE");
         d.Edit();
         EXPECT_EQ(d.Table().entries[1].hour, 21);
         EXPECT_EQ(d.Table().entries[1].armed, 1) << "an edited message is armed again";
         EXPECT_EQ(d.Lines(), (std::vector<std::string>{"alpha\tACTIVE", "beta\tACTIVE"}));
         d.Select("beta\tACTIVE");
         const int saves = d.Saves();
         d.Edit();
         EXPECT_EQ(d.prompts.Texts().back(), kDouble);
         EXPECT_STREQ(d.Table().entries[1].name, "beta");
         EXPECT_EQ(d.Table().entries[1].hour, 21);
         EXPECT_EQ(d.Saves(), saves + 1) << "a refused edit saves all the same";
         d.Edit();
         EXPECT_EQ(d.Table().entries[1].hour, 21);
         EXPECT_EQ(d.Saves(), saves + 2) << "a cancelled edit saves all the same";
     }},
    {"DeleteAsksWhenConfirmationsAreOn",
     [](ListCommandsDriver& d) {
         d.Start({MakeEntry("a"), MakeEntry("b")});
         // The answers are used in order, No for the first Delete and Yes for the second.
         d.prompts.answers = {IDNO, IDYES};
         d.Select("a\tACTIVE");
         const int saves = d.Saves();
         d.Delete();
         EXPECT_EQ(d.Table().count, 2);
         EXPECT_EQ(d.Saves(), saves + 1) << "No still refreshes and saves";
         ASSERT_FALSE(d.prompts.boxes.empty());
         EXPECT_EQ(d.prompts.boxes.back().text, "Are you sure?\nThis will delete the marked message!");
         EXPECT_EQ(d.prompts.boxes.back().title, "Warning");
         EXPECT_EQ(d.prompts.boxes.back().style, MB_YESNO | MB_ICONQUESTION);
         EXPECT_EQ(d.prompts.events.front(), "beep") << "the question comes after the beep";
         // Nothing is selected anew, so this also shows that the selection outlives a No.
         d.Delete();
         EXPECT_EQ(d.Lines(), std::vector<std::string>{"b\tACTIVE"});
         EXPECT_EQ(d.LastSaved().count, 1);
     }},
    {"ClearAllAnsweredNoSavesNothing",
     [](ListCommandsDriver& d) {
         d.Start({MakeEntry("a")});
         // Only the first question has a scripted answer. The second ClearAll gets what the
         // prompts return once the script is used up, and the case needs that to let the clearing
         // go ahead.
         d.prompts.answers = {IDNO};
         const int saves = d.Saves();
         d.ClearAll();
         EXPECT_EQ(d.Table().count, 1);
         EXPECT_EQ(d.Saves(), saves);
         d.ClearAll();
         EXPECT_EQ(d.Table().count, 0);
         EXPECT_TRUE(d.Lines().empty());
         EXPECT_EQ(d.LastSaved().count, 0);
     }},
    {"NamesDifferingInCaseActOnTheirOwnLines",
     [](ListCommandsDriver& d) {
         using namespace list_commands_cases;
         d.Start({MakeEntry("Tea"), MakeEntry("tea")}, kWithoutWarnings);
         // The second of the two is chosen on purpose: a search that ignored case would find "Tea"
         // first and delete the wrong entry.
         d.Select("tea\tACTIVE");
         d.Delete();
         ASSERT_EQ(d.Table().count, 1);
         EXPECT_STREQ(d.Table().entries[0].name, "Tea");
     }},
    {"ASelectedLineWithoutItsEntryIsAnInternalErrorThatStopsTheCommands",
     [](ListCommandsDriver& d) {
         using namespace list_commands_cases;
         d.Start({MakeEntry("a")});
         // The line is in the list but has no entry in the table, so Edit cannot find what to
         // edit. It reports that and sets globalError, which makes the following Add stop before
         // it opens the edit dialog.
         d.AddStrayLine("stray\tACTIVE");
         d.Select("stray\tACTIVE");
         d.Edit();
         EXPECT_EQ(d.prompts.Texts(), std::vector<std::string>{kInternal});
         EXPECT_EQ(d.State().globalError, 1);
         d.Add();
         EXPECT_EQ(d.prompts.Texts().back(), kGlobal);
         EXPECT_TRUE(d.edits.offered.empty());
     }},
    {"GlobalErrorRefusesEveryCommand",
     [](ListCommandsDriver& d) {
         using namespace list_commands_cases;
         d.Start({MakeEntry("a")});
         d.Select("a\tACTIVE");
         // Read after the first Select, so that updates made before the error do not count.
         const std::optional<int> updatesBefore = d.ButtonUpdates();
         d.State().globalError = 1;
         const int saves = d.Saves();
         d.Add();
         d.Copy();
         d.Edit();
         d.Delete();
         d.ClearAll();
         d.ToggleActivation();
         // Selecting a line under a global error shows no box and updates no buttons; the six
         // boxes expected below come from the six commands above.
         d.Select("a\tACTIVE");
         EXPECT_EQ(d.prompts.Texts(), std::vector<std::string>(6, kGlobal));
         EXPECT_EQ(d.Saves(), saves);
         EXPECT_EQ(d.Table().count, 1);
         EXPECT_EQ(d.State().messagesActivated, 1);
         if (const auto updates = d.ButtonUpdates()) {
             EXPECT_EQ(*updates, *updatesBefore);
         }
     }},
    {"AFullTableRefusesAddAndCopyWithoutOpeningTheDialog",
     [](ListCommandsDriver& d) {
         std::vector<DazuvuzEntry> entries;
         // The names run from m0 to m99, which fills the table to its limit of 100.
         for (int i = 0; i < 100; ++i)
             entries.push_back(MakeEntry("m" + std::to_string(i)));
         d.Start(entries);
         d.Add();
         d.Copy();
         // The one box is Add's. Once a line is selected, Copy is refused as well, which makes the
         // second box.
         EXPECT_EQ(d.prompts.boxes.size(), 1u)
             << "Copy without a selection does nothing, not even on a full table";
         d.Select("m5\tACTIVE");
         d.Copy();
         EXPECT_TRUE(d.edits.offered.empty());
         EXPECT_EQ(d.Table().count, 100);
         EXPECT_EQ(d.Lines().size(), 100u);
         ASSERT_EQ(d.prompts.boxes.size(), 2u);
         EXPECT_EQ(d.prompts.boxes[0].title, "Error");
         // The message has to name the limit; its other wording is left open.
         EXPECT_NE(d.prompts.boxes[0].text.find("100"), std::string::npos);
     }},
    {"SwitchesFlipShowAndSave",
     [](ListCommandsDriver& d) {
         d.Start({MakeEntry("a")});
         d.ToggleActivation();
         // The record grows by one value with each switch of the activation. Messages are on after
         // Start, so the first switch hides the list and the second shows it again.
         EXPECT_EQ(d.ListControlsShown(), std::vector<bool>{false});
         EXPECT_EQ(d.LastSaved().messagesActivated, 0);
         d.ToggleActivation();
         EXPECT_EQ(d.ListControlsShown(), (std::vector<bool>{false, true}));
         EXPECT_EQ(d.LastSaved().messagesActivated, 1);
         // The two options start from opposite values, minimized off and confirmations on, so one
         // flip gives 1 here and 0 below.
         d.ToggleShowMinimized();
         EXPECT_EQ(d.LastSaved().showMinimized, 1);
         d.ToggleConfirmDeletions();
         EXPECT_EQ(d.LastSaved().confirmDeletions, 0);
     }},
};
