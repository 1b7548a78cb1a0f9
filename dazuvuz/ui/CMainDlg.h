#pragma once
#include "CDialog.h"
#include "CListBox.h"
#include "Clock.h"
#include "DazuvuzResources.h"
#include "DazuvuzState.h"
#include "ListCommands.h"
#include "ProfileStore.h"
#include "Prompts.h"
#include "ToolTipCtrl.h"

#include <functional>
#include <string>

// The reminder's main window: wires the message list, the command buttons and the option
// boxes to ListCommands, and runs the 10-second due check that shows due messages while the
// dialog is minimized. Loading happens in the constructor; every change is saved at once;
// nothing is saved on closing.
class CMainDlg : public CDialog {
    Q_OBJECT
public:
    // Runs the edit dialog on a working copy; returns IDOK or IDCANCEL.
    using EditRunner = std::function<int(DazuvuzEntry& workingCopy, int tooltipsEnabled)>;
    // Runs the display dialog for one due entry.
    using DisplayRunner = std::function<void(const DazuvuzEntry& entry)>;

    CMainDlg(ProfileStore& store, Prompts& prompts, const Clock& clock, QWidget* parent = nullptr);

    DazuvuzState& State() { return state; }
    CListBox& List() const { return *Item<CListBox>(IDC_LIST); }
    ToolTipCtrl& ToolTips() { return toolTip; }
    void SetEditRunner(EditRunner runner) { runEdit = std::move(runner); }
    void SetDisplayRunner(DisplayRunner runner) { runDisplay = std::move(runner); }
    // The due check's period; set before the dialog is initialised.
    void SetDueCheckInterval(int milliseconds) { dueCheckInterval = milliseconds; }

    void UpdateButtons();
    void ShowDueDazuvuz(DazuvuzEntry& entry);
    int SaveProfile();

    int FindSelectedEntry() const { return commands.FindSelectedEntry(); }

    void OnMinimize();
    void OnAbout();
    void OnTimer(int id) override;

protected:
    bool OnInitDialog() override;

private:
    void ConnectHandlers();
    void ShowListControls(bool show);

    ProfileStore& store;
    Prompts& prompts;
    const Clock& clock;
    DazuvuzState state;
    ToolTipCtrl toolTip;
    EditRunner runEdit;
    DisplayRunner runDisplay;
    ListCommands commands;
    int dueCheckInterval = 10000;
    // The display dialog's parent: this dialog, or none where it must stand on its own.
    QWidget* popUpOwner = this;
};
