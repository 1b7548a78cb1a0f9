/*
 * Carries out the list commands on two parallel stores, the entry table and the sorted list box,
 * which must change together. A list command first checks the global error, then its own
 * preconditions, and works on a copy of an entry until the dialog and the checks accept it. Since
 * the two stores are ordered differently, a selected line is traced to its entry by name, which is
 * why names must be unique. The window's part, such as the edit dialog and saving, is reached
 * through the wiring.
 */
#include "ListCommands.h"

#include "DazuvuzTexts.h"
#include "EntryRules.h"
#include "ErrorReporting.h"
#include "FixedText.h"
#include "ListLine.h"
#include "NewDazuvuz.h"

ListCommands::ListCommands(DazuvuzState& state, ListBoxLines& list, Prompts& prompts, const Clock& clock,
                           ListCommandsWiring wiring)
    : state(state), list(list), prompts(prompts), clock(clock), wiring(std::move(wiring)) {}

bool ListCommands::RefuseOnGlobalError() {
    if (!state.globalError)
        return false;
    ShowErrorBox(prompts, kGlobalErrorMessage, kErrorTitle);
    return true;
}

bool ListCommands::RefuseWhenFull() {
    if (!state.table.IsFull())
        return false;
    ShowErrorBox(prompts, kListFullMessage, kErrorTitle);
    return true;
}

void ListCommands::InternalError() {
    ShowErrorBox(prompts, kInternalErrorMessage, kErrorTitle);
    state.globalError = 1;
}

void ListCommands::RefreshAndSave() {
    // Commands that get past their first refusals end here even if the user cancelled, so the
    // state is then saved unchanged.
    wiring.updateButtons();
    wiring.save();
}

bool ListCommands::ValidateEntry(const DazuvuzEntry& entry) {
    if (const char* message = FirstRuleBroken(entry)) {
        ShowErrorBox(prompts, message, kErrorTitle);
        return false;
    }
    return true;
}

bool ListCommands::IsDuplicateName(const DazuvuzEntry& entry, int skipIndex) {
    if (NameIsTaken(state.table, entry, skipIndex)) {
        ShowErrorBox(prompts, kDuplicateNameMessage, kErrorTitle);
        return false;
    }
    return true;
}

int ListCommands::FindSelectedEntry() const {
    const int selected = list.GetCurSel();
    if (selected == -1)
        return -1;
    // The line's index is no table index, because the list sorts its lines while the table
    // appends.
    const std::string name = NameOfListLine(list.GetText(selected));
    for (int i = 0; i < state.table.count; ++i) {
        if (name == state.table.entries[i].name)
            return i;
    }
    return -1;
}

bool ListCommands::HasSelection() const {
    return state.table.count != 0 && list.GetCurSel() != -1;
}

// A selected line whose entry is not in the table means the list and the table disagree:
// the user is told, and every later command is refused.
int ListCommands::SelectedEntryOrInternalError() {
    const int i = FindSelectedEntry();
    if (i == -1)
        InternalError();
    return i;
}

// The dialog said OK, the entry keeps every rule, and its name is free (IsDuplicateName is
// true then).
bool ListCommands::EditAccepted(DazuvuzEntry& workingCopy, int skipIndex) {
    // The order matters: Cancel skips both checks, and a broken rule skips the name check, so at
    // most one error box appears. A refused copy is dropped with the user's input; the dialog is
    // not opened again.
    return wiring.runEdit(workingCopy, state.showTooltips) == IDOK && ValidateEntry(workingCopy) &&
           IsDuplicateName(workingCopy, skipIndex);
}

// Appended at the end of the table; the list places its line.
void ListCommands::StoreNewEntry(DazuvuzEntry& workingCopy) {
    if (EditAccepted(workingCopy, -1)) {
        state.table.Append(workingCopy);
        // Formats the stored entry rather than the working copy, so the line's name is the one
        // FindSelectedEntry will compare.
        list.AddString(FormatListLine(state.table.entries[state.table.count - 1]));
    }
}

// True when deletions need no confirmation or the user answered Yes.
bool ListCommands::ConfirmDeletion(const char* question) {
    if (!state.confirmDeletions)
        return true;
    prompts.DazuvuzBeep(MB_ICONEXCLAMATION);
    return prompts.DazuvuzBox(question, kWarningTitle, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void ListCommands::Add() {
    if (RefuseOnGlobalError() || RefuseWhenFull())
        return;
    // The number comes from the count, not from the names in use. With messages 1, 2 and 3,
    // deleting the first leaves two, so 3 is offered again and the name check must catch it if the
    // user keeps it.
    DazuvuzEntry workingCopy = NewDazuvuz(state.table.count + 1, clock.Now());
    StoreNewEntry(workingCopy);
    RefreshAndSave();
}

void ListCommands::Copy() {
    if (RefuseOnGlobalError() || !HasSelection() || RefuseWhenFull())
        return;
    const int i = SelectedEntryOrInternalError();
    if (i == -1)
        return;
    DazuvuzEntry workingCopy = state.table.entries[i];
    // Only the name is replaced before the dialog opens; the other fields start as the original
    // has them.
    CopyToFixed(workingCopy.name, ProposedName(state.table.count + 1));
    StoreNewEntry(workingCopy);
    RefreshAndSave();
}

void ListCommands::Edit() {
    if (RefuseOnGlobalError() || !HasSelection())
        return;
    if (const int i = SelectedEntryOrInternalError(); i != -1) {
        DazuvuzEntry workingCopy = state.table.entries[i];
        if (EditAccepted(workingCopy, i)) {
            state.table.Replace(i, workingCopy);
            // The old line is removed and a new one added, so that the sorted list can place a
            // changed name afresh. The selected line must go before the new one is added, as
            // insertion could shift indexes.
            list.DeleteString(list.GetCurSel());
            list.AddString(FormatListLine(state.table.entries[i]));
        }
    }
    RefreshAndSave();
}

void ListCommands::Delete() {
    if (RefuseOnGlobalError() || state.table.count == 0)
        return;
    if (list.GetCurSel() != -1) {
        const int i = SelectedEntryOrInternalError();
        if (i != -1 && ConfirmDeletion(kDeleteMarkedQuestion)) {
            // The index i was found beforehand: once the line is gone, the selection no longer
            // leads to the entry.
            list.DeleteString(list.GetCurSel());
            state.table.RemoveAt(i);
        }
    }
    RefreshAndSave();
}

void ListCommands::ClearAll() {
    if (RefuseOnGlobalError())
        return;
    if (!ConfirmDeletion(kDeleteAllQuestion))
        return;
    list.ResetContent();
    state.table.Clear();
    RefreshAndSave();
}

void ListCommands::ToggleActivation() {
    if (RefuseOnGlobalError())
        return;
    state.messagesActivated = state.messagesActivated ? 0 : 1;
    wiring.showListControls(state.messagesActivated != 0);
    wiring.save();
}

void ListCommands::SelectionChanged() {
    if (!state.globalError)
        wiring.updateButtons();
}

void ListCommands::ToggleOption(int DazuvuzState::*option, const std::function<void()>& apply) {
    // The member pointer lets one method serve each int option of the state. Any non-zero value
    // counts as on and becomes 0; the window applies the new value before it is saved.
    int& value = state.*option;
    value = value ? 0 : 1;
    if (apply)
        apply();
    wiring.save();
}
