#pragma once
#include "Clock.h"
#include "DazuvuzState.h"
#include "ListBoxLines.h"
#include "Prompts.h"

#include <functional>
#include <string>

// The main dialog's list commands and options, as rules without a window.

// What the list commands need of the window around them.
struct ListCommandsWiring {
    // Runs the edit dialog on a working copy; returns IDOK or IDCANCEL.
    std::function<int(DazuvuzEntry& workingCopy, int tooltipsEnabled)> runEdit;
    // Enables the buttons to match the table and the list's selection.
    std::function<void()> updateButtons;
    // Shows or hides the list and its buttons, which exist only while messages are activated.
    std::function<void(bool show)> showListControls;
    // Writes the whole state to the store; returns 0 after telling the user it failed.
    std::function<int()> save;
};

// The commands of the message list and the options: every rule of when a command is refused,
// what it asks, what it changes in the table and in the list, and when it saves.
class ListCommands {
public:
    ListCommands(DazuvuzState& state, ListBoxLines& list, Prompts& prompts, const Clock& clock,
                 ListCommandsWiring wiring);

    void Add();
    void Copy();
    void Edit();
    void Delete();
    void ClearAll();
    void ToggleActivation();
    void SelectionChanged();
    // Flips one of the on/off options, lets the window apply it, and saves.
    void ToggleOption(int DazuvuzState::*option, const std::function<void()>& apply = {});

    // False, after the user was told which rule the entry breaks.
    bool ValidateEntry(const DazuvuzEntry& entry);
    // The program's own name for the check, whose answer reads the other way round: true when the
    // name is free (no entry other than the one at skipIndex, -1 for none, has it); false, after
    // the user was told, when it is taken.
    bool IsDuplicateName(const DazuvuzEntry& entry, int skipIndex);
    // The table index of the entry whose line is selected, or -1.
    int FindSelectedEntry() const;

private:
    bool RefuseOnGlobalError();
    bool RefuseWhenFull();
    void InternalError();
    bool HasSelection() const;
    int SelectedEntryOrInternalError();
    void RefreshAndSave();
    bool EditAccepted(DazuvuzEntry& workingCopy, int skipIndex);
    void StoreNewEntry(DazuvuzEntry& workingCopy);
    bool ConfirmDeletion(const char* question);

    DazuvuzState& state;
    ListBoxLines& list;
    Prompts& prompts;
    const Clock& clock;
    ListCommandsWiring wiring;
};
