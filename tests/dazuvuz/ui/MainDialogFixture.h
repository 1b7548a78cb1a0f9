/*
 * Holds what the main dialog needs and the helpers that work it. Tests fill the store first and
 * then call Open, because the dialog reads the store while it is constructed. The helpers below
 * Open use the dialog pointer unchecked, so they need an open dialog.
 */
#pragma once
#include "CMainDlg.h"
#include "DazuvuzResources.h"
#include "EntryMaker.h"
#include "FakeClock.h"
#include "MemoryProfileStore.h"
#include "RecordingPrompts.h"
#include "StoreSeeding.h"

#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

// A main dialog over an in-memory store, with scripted prompts and a fake clock.
struct MainDialogFixture {
    MemoryProfileStore store;
    RecordingPrompts prompts;
    FakeClock clock{CTime(2026, 3, 1, 12, 0, 0)};
    // Declared last so that it is destroyed first, while the store, prompts and clock it was given
    // still exist.
    std::unique_ptr<CMainDlg> dialog;

    void StoreEntries(const std::vector<DazuvuzEntry>& entries, int activated = 1) {
        SeedStore(store, entries, {.messagesActivated = activated});
    }

    void Open() {
        dialog = std::make_unique<CMainDlg>(store, prompts, clock);
        dialog->Create();
        dialog->show();
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (int i = 0; i < dialog->List().GetCount(); ++i)
            lines.push_back(dialog->List().GetText(i));
        return lines;
    }

    // As the user's click on a line: the selection moves and the list reports it.
    void Select(const std::string& line) {
        // A line that is not found leaves the selection as it was; of equal lines the last one
        // wins.
        for (int i = 0; i < dialog->List().GetCount(); ++i) {
            if (dialog->List().GetText(i) == line)
                dialog->List().SetCurSel(i);
        }
        emit dialog->List().selectionChanged();
    }

    bool Enabled(int id) const { return dialog->GetDlgItem(id)->isEnabled(); }
    bool Visible(int id) const { return dialog->GetDlgItem(id)->isVisible(); }
    void Click(int id) { qobject_cast<QPushButton*>(dialog->GetDlgItem(id))->click(); }
};
