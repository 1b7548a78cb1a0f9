#include "CMainDlg.h"

#include "CAboutDlg.h"
#include "CEditDazuvuzDlg.h"
#include "CShowDazuvuzDlg.h"
#include "CheckDueDazuvuzs.h"
#include "DazuvuzResources.h"
#include "DialogBuilder.h"
#include "EntryRules.h"
#include "ErrorReporting.h"
#include "FixedText.h"
#include "ListLine.h"
#include "Profile.h"

#include <QCheckBox>
#include <QPushButton>

#include <cstdio>

namespace {
constexpr const char* kErrorTitle = "Error";
constexpr int kDueCheckTimer = 1;

// The controls that exist only while messages are activated.
constexpr int kListControls[] = {IDC_LIST_LABEL, IDC_LIST,   IDC_ADD,      IDC_EDIT,
                                 IDC_COPY,       IDC_DELETE, IDC_CLEAR_ALL};

struct Tip {
    int id;
    const char* text;
};

constexpr Tip kTips[] = {
    {IDC_ADD, "Add new message"},
    {IDC_EDIT, "Edit marked message"},
    {IDC_COPY, "Copy marked message parameters to new message"},
    {IDC_DELETE, "Delete marked message"},
    {IDC_CLEAR_ALL, "Delete all messages"},
    {IDC_MINIMIZE, "Minimize window (enables message showing)"},
    {IDC_ABOUT, "Show information about this program"},
    {1, "Exit application"},
    {IDC_LIST, "List of current messages"},
    {IDC_ACTIVATE, "Check to enable messages"},
    {IDC_CONFIRM_DELETIONS, "Check to confirm any deletion of messages"},
    {IDC_SHOW_TOOLTIPS, "Check to enable tooltips"},
};

std::string Numbered(const char* format, const char* prefix, int n, const char* suffix = "") {
    char text[64];
    std::snprintf(text, sizeof text, format, prefix, n, suffix);
    return text;
}
} // namespace

CMainDlg::CMainDlg(ProfileStore& store, Prompts& prompts, const Clock& clock, QWidget* parent)
    : CDialog(MainTemplate(), parent), store(store), prompts(prompts), clock(clock) {
    LoadProfile(state, store, prompts, clock);
    setWindowIcon(LoadIconResource(IDI_PROGRAM));
    runEdit = [this](DazuvuzEntry& workingCopy, int tooltipsEnabled) {
        CEditDazuvuzDlg dialog(&workingCopy, tooltipsEnabled, this);
        return dialog.DoModal();
    };
    runDisplay = [this](const DazuvuzEntry& entry) {
        CShowDazuvuzDlg dialog(entry, this->clock, this);
        dialog.DoModal();
    };
    ConnectHandlers();
}

void CMainDlg::ConnectHandlers() {
    OnClicked(IDC_ADD, [this] { OnAddDazuvuz(); });
    OnClicked(IDC_DELETE, [this] { OnDeleteDazuvuz(); });
    OnClicked(IDC_ACTIVATE, [this] { OnActivateDazuvuzs(); });
    OnClicked(IDC_CLEAR_ALL, [this] { OnClearAllDazuvuzs(); });
    OnClicked(IDC_MINIMIZE, [this] { OnMinimize(); });
    OnClicked(IDC_SHOW_TOOLTIPS, [this] { OnShowTooltips(); });
    OnClicked(IDC_COPY, [this] { OnCopyDazuvuz(); });
    OnClicked(IDC_EDIT, [this] { OnEditDazuvuz(); });
    OnClicked(IDC_CONFIRM_DELETIONS, [this] { OnConfirmDeletions(); });
    OnClicked(IDC_ABOUT, [this] { OnAbout(); });
    OnClicked(IDC_SHOW_MINIMIZED, [this] { OnShowMinimized(); });
    connect(&List(), &CListBox::selectionChanged, this, [this] { OnListSelChange(); });
    connect(&List(), &CListBox::doubleClicked, this, [this] { OnEditDazuvuz(); });
}

bool CMainDlg::OnInitDialog() {
    CenterWindow();
    KillTimer(kDueCheckTimer);
    SetTimer(kDueCheckTimer, dueCheckInterval);
    setWindowIcon(LoadIconResource(IDI_PROGRAM));
    // In the unit the controls are placed in, so the column lines up as the template means.
    List().SetTabStop(MapDialogRect(230, 0, 0, 0).x());
    if (!state.globalError) {
        for (int i = 0; i < state.table.count; ++i)
            List().AddString(FormatListLine(state.table.entries[i]));
    }
    ShowListControls(state.messagesActivated != 0);
    Item<QCheckBox>(IDC_ACTIVATE)->setChecked(state.messagesActivated != 0);
    Item<QCheckBox>(IDC_CONFIRM_DELETIONS)->setChecked(state.confirmDeletions != 0);
    Item<QCheckBox>(IDC_SHOW_MINIMIZED)->setChecked(state.showMinimized != 0);
    UpdateButtons();

    toolTip.Activate(true);
    for (const Tip& tip : kTips)
        toolTip.AddTool(GetDlgItem(tip.id), QString::fromUtf8(tip.text));
    Item<QCheckBox>(IDC_SHOW_TOOLTIPS)->setChecked(state.showTooltips != 0);
    toolTip.Activate(state.showTooltips != 0);

    if (state.showMinimized)
        ShowWindow(SW_MINIMIZE);
    return true;
}

void CMainDlg::ShowListControls(bool show) {
    for (int id : kListControls)
        ShowItem(id, show ? SW_SHOW : SW_HIDE);
}

int CMainDlg::UpdateButtons() {
    const bool hasEntries = state.table.count != 0;
    if (!hasEntries)
        GetDlgItem(IDC_ADD)->setFocus();
    for (int id : {IDC_EDIT, IDC_COPY, IDC_DELETE, IDC_CLEAR_ALL})
        EnableItem(id, hasEntries);
    if (List().GetCurSel() == -1) {
        GetDlgItem(IDC_ADD)->setFocus();
        for (int id : {IDC_EDIT, IDC_COPY, IDC_DELETE})
            EnableItem(id, false);
    } else {
        EnableItem(IDC_DELETE, true);
    }
    return 1;
}

int CMainDlg::SaveProfile() {
    return ::SaveProfile(state, store, prompts);
}

int CMainDlg::ShowErrorBox(const std::string& text, const std::string& title) {
    return ::ShowErrorBox(prompts, text, title);
}

void CMainDlg::OnTimer(int id) {
    if (id != kDueCheckTimer)
        return;
    CheckDueDazuvuzs(state.table, isMinimized(), state.messagesActivated, state.globalError, clock,
                     state.lastDay,
                     {[this](DazuvuzEntry& entry) { ShowDueDazuvuz(entry); }, [this] { SaveProfile(); }});
}

void CMainDlg::ShowDueDazuvuz(DazuvuzEntry& entry) {
    if (state.globalError)
        return;
    ShowWindow(SW_SHOWNORMAL);
    BringToFront();
    prompts.DazuvuzBeep(MB_ICONEXCLAMATION);
    runDisplay(entry);
    ShowWindow(SW_MINIMIZE);
}

void CMainDlg::OnListSelChange() {
    if (!state.globalError)
        UpdateButtons();
}

void CMainDlg::OnMinimize() {
    ShowWindow(SW_MINIMIZE);
}

void CMainDlg::OnShowTooltips() {
    state.showTooltips = state.showTooltips ? 0 : 1;
    toolTip.Activate(state.showTooltips != 0);
    SaveProfile();
}

void CMainDlg::OnConfirmDeletions() {
    state.confirmDeletions = state.confirmDeletions ? 0 : 1;
    SaveProfile();
}

void CMainDlg::OnShowMinimized() {
    state.showMinimized = state.showMinimized ? 0 : 1;
    SaveProfile();
}

void CMainDlg::OnAbout() {
    CAboutDlg dialog(this);
    dialog.DoModal();
}

// ---- list commands ----

bool CMainDlg::RefuseOnGlobalError() {
    if (!state.globalError)
        return false;
    ShowErrorBox("A global error occurred!\nPlease exit application.", kErrorTitle);
    return true;
}

void CMainDlg::InternalError() {
    state.globalError = ShowErrorBox("An internal error occurred!", kErrorTitle);
}

void CMainDlg::RefreshAndSave() {
    UpdateButtons();
    SaveProfile();
}

bool CMainDlg::RefuseWhenFull() {
    if (!state.table.IsFull())
        return false;
    ShowErrorBox("The list is full: at most 100 messages can be kept.\nPlease delete a message first.",
                 kErrorTitle);
    return true;
}

bool CMainDlg::ValidateEntry(const DazuvuzEntry& entry) {
    if (const char* message = FirstRuleBroken(entry)) {
        ShowErrorBox(message, kErrorTitle);
        return false;
    }
    return true;
}

bool CMainDlg::IsDuplicateName(const DazuvuzEntry& entry, int skipIndex) {
    if (NameIsTaken(state.table, entry, skipIndex)) {
        ShowErrorBox(kDuplicateNameMessage, kErrorTitle);
        return false;
    }
    return true;
}

int CMainDlg::FindSelectedEntry() {
    const int selected = List().GetCurSel();
    if (selected == -1)
        return -1;
    const std::string name = NameOfListLine(List().GetText(selected));
    for (int i = 0; i < state.table.count; ++i) {
        if (name == state.table.entries[i].name)
            return i;
    }
    return -1;
}

int CMainDlg::RunEditDialog(DazuvuzEntry& workingCopy) {
    return runEdit(workingCopy, state.showTooltips);
}

// Dialog, both checks, then append at the end of the table.
void CMainDlg::StoreNewEntry(DazuvuzEntry& workingCopy) {
    if (RunEditDialog(workingCopy) == IDOK_RESULT && ValidateEntry(workingCopy) &&
        IsDuplicateName(workingCopy, -1)) {
        state.table.Append(workingCopy);
        List().AddString(FormatListLine(state.table.entries[state.table.count - 1]));
    }
}

void CMainDlg::OnAddDazuvuz() {
    if (RefuseOnGlobalError() || RefuseWhenFull())
        return;
    const int n = state.table.count + 1;
    DazuvuzEntry workingCopy;
    CopyToFixed(workingCopy.name, Numbered("%s%d%s", "Dazuvuz ", n));
    CopyToFixed(workingCopy.text, Numbered("%s%d%s", "This is message ", n, "."));
    workingCopy.day = 1;
    workingCopy.month = 1;
    workingCopy.year = 1996;
    workingCopy.hour = 0;
    workingCopy.minute = 0;
    workingCopy.showDays = 0;
    workingCopy.repeatMinutes = 0;
    workingCopy.active = 1;
    workingCopy.everyDay = 0;
    workingCopy.armed = 1;
    workingCopy.awaitingRepeat = 0;
    workingCopy.lastShownTime = clock.Now();
    StoreNewEntry(workingCopy);
    RefreshAndSave();
}

void CMainDlg::OnCopyDazuvuz() {
    if (RefuseOnGlobalError())
        return;
    if (state.table.count == 0 || List().GetCurSel() == -1)
        return;
    if (RefuseWhenFull())
        return;
    const int i = FindSelectedEntry();
    if (i == -1) {
        InternalError();
        return;
    }
    DazuvuzEntry workingCopy = state.table.entries[i];
    CopyToFixed(workingCopy.name, Numbered("%s%d%s", "Dazuvuz ", state.table.count + 1));
    StoreNewEntry(workingCopy);
    RefreshAndSave();
}

void CMainDlg::OnEditDazuvuz() {
    if (RefuseOnGlobalError())
        return;
    if (state.table.count == 0 || List().GetCurSel() == -1)
        return;
    const int i = FindSelectedEntry();
    if (i == -1) {
        InternalError();
        RefreshAndSave();
        return;
    }
    DazuvuzEntry workingCopy = state.table.entries[i];
    if (RunEditDialog(workingCopy) == IDOK_RESULT && ValidateEntry(workingCopy) &&
        IsDuplicateName(workingCopy, i)) {
        state.table.Replace(i, workingCopy);
        List().DeleteString(List().GetCurSel());
        List().AddString(FormatListLine(state.table.entries[i]));
    }
    RefreshAndSave();
}

void CMainDlg::OnDeleteDazuvuz() {
    if (RefuseOnGlobalError())
        return;
    if (state.table.count == 0)
        return;
    if (List().GetCurSel() == -1) {
        RefreshAndSave();
        return;
    }
    const int i = FindSelectedEntry();
    if (i == -1) {
        InternalError();
        RefreshAndSave();
        return;
    }
    if (state.confirmDeletions) {
        prompts.DazuvuzBeep(MB_ICONEXCLAMATION);
        if (prompts.DazuvuzBox("Are you sure?\nThis will delete the marked message!", "Warning",
                               MB_YESNO | MB_ICONQUESTION) != IDYES) {
            RefreshAndSave();
            return;
        }
    }
    List().DeleteString(List().GetCurSel());
    state.table.RemoveAt(i);
    RefreshAndSave();
}

void CMainDlg::OnClearAllDazuvuzs() {
    if (RefuseOnGlobalError())
        return;
    if (state.confirmDeletions) {
        prompts.DazuvuzBeep(MB_ICONEXCLAMATION);
        if (prompts.DazuvuzBox("Are you sure?\nThis will delete all messages!", "Warning",
                               MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    List().ResetContent();
    state.table.Clear();
    RefreshAndSave();
}

void CMainDlg::OnActivateDazuvuzs() {
    if (RefuseOnGlobalError())
        return;
    state.messagesActivated = state.messagesActivated ? 0 : 1;
    ShowListControls(state.messagesActivated != 0);
    SaveProfile();
}
