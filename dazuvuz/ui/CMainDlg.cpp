/*
 * Connects the main window's controls to the command object and shows messages as they fall due.
 * The constructor loads the state, sets the dialog runners and connects the handlers; OnInitDialog
 * then copies the state into the controls and starts the timer. Clicks go to the command object,
 * which calls back here to edit, refresh the buttons, show or hide the list controls, and save.
 * Timer ticks go to the due check, which calls back to display an entry or save.
 */
#include "CMainDlg.h"

#include "CAboutDlg.h"
#include "CEditDazuvuzDlg.h"
#include "CShowDazuvuzDlg.h"
#include "CheckDueDazuvuzs.h"
#include "DazuvuzResources.h"
#include "IconResource.h"
#include "ListButtons.h"
#include "ListLine.h"
#include "PopUpOwner.h"
#include "Profile.h"

#include <QCheckBox>

namespace {
constexpr int kDueCheckTimer = 1;

// The controls that exist only while messages are activated.
constexpr int kListControls[] = {IDC_LIST_LABEL, IDC_LIST,   IDC_ADD,      IDC_EDIT,
                                 IDC_COPY,       IDC_DELETE, IDC_CLEAR_ALL};

constexpr ToolTip kTips[] = {
    {IDC_ADD, "Add new message"},
    {IDC_EDIT, "Edit marked message"},
    {IDC_COPY, "Copy marked message parameters to new message"},
    {IDC_DELETE, "Delete marked message"},
    {IDC_CLEAR_ALL, "Delete all messages"},
    {IDC_MINIMIZE, "Minimize window (enables message showing)"},
    {IDC_ABOUT, "Show information about this program"},
    {IDOK, "Exit application"},
    {IDC_LIST, "List of current messages"},
    {IDC_ACTIVATE, "Check to enable messages"},
    {IDC_CONFIRM_DELETIONS, "Check to confirm any deletion of messages"},
    {IDC_SHOW_TOOLTIPS, "Check to enable tooltips"},
};
} // namespace

CMainDlg::CMainDlg(ProfileStore& store, Prompts& prompts, const Clock& clock, QWidget* parent)
    : CDialog(MainTemplate(), parent), store(store), prompts(prompts), clock(clock),
      commands(state, List(), prompts, clock,
               {[this](DazuvuzEntry& workingCopy, int tooltipsEnabled) {
                    // Looks up runEdit at each call, so it may still be empty when commands is
                    // built, and a runner set later takes effect.
                    return runEdit(workingCopy, tooltipsEnabled);
                },
                [this] { UpdateButtons(); }, [this](bool show) { ShowListControls(show); },
                [this] { return SaveProfile(); }}) {
    // Runs before the handlers are connected and the controls filled, as both work on the loaded
    // state. Repair messages can therefore appear before the dialog is initialised.
    LoadProfile(state, store, prompts, clock);
    runEdit = [this](DazuvuzEntry& workingCopy, int tooltipsEnabled) {
        CEditDazuvuzDlg dialog(&workingCopy, tooltipsEnabled, this);
        return dialog.DoModal();
    };
    // popUpOwner is read when the runner is called, so it is the value ShowDueDazuvuz has just
    // set. The member clock needs this-> because the plain name means the constructor's parameter,
    // which is not captured.
    runDisplay = [this](const DazuvuzEntry& entry) {
        CShowDazuvuzDlg dialog(entry, this->clock, popUpOwner);
        dialog.DoModal();
    };
    ConnectHandlers();
}

// Called last in the constructor: both runners are set by then, and calling an empty std::function
// would throw.
void CMainDlg::ConnectHandlers() {
    OnClicked(IDC_ADD, [this] { commands.Add(); });
    OnClicked(IDC_DELETE, [this] { commands.Delete(); });
    OnClicked(IDC_ACTIVATE, [this] { commands.ToggleActivation(); });
    OnClicked(IDC_CLEAR_ALL, [this] { commands.ClearAll(); });
    OnClicked(IDC_MINIMIZE, [this] { OnMinimize(); });
    OnClicked(IDC_SHOW_TOOLTIPS, [this] {
        commands.ToggleOption(&DazuvuzState::showTooltips,
                              [this] { toolTip.Activate(state.showTooltips != 0); });
    });
    OnClicked(IDC_COPY, [this] { commands.Copy(); });
    OnClicked(IDC_EDIT, [this] { commands.Edit(); });
    OnClicked(IDC_CONFIRM_DELETIONS, [this] { commands.ToggleOption(&DazuvuzState::confirmDeletions); });
    OnClicked(IDC_ABOUT, [this] { OnAbout(); });
    OnClicked(IDC_SHOW_MINIMIZED, [this] { commands.ToggleOption(&DazuvuzState::showMinimized); });
    connect(&List(), &CListBox::selectionChanged, this, [this] { commands.SelectionChanged(); });
    connect(&List(), &CListBox::doubleClicked, this, [this] { commands.Edit(); });
}

bool CMainDlg::OnInitDialog() {
    CenterWindow();
    KillTimer(kDueCheckTimer);
    // The interval is read only here, so a later SetDueCheckInterval does not change a running
    // timer.
    SetTimer(kDueCheckTimer, dueCheckInterval);
    setWindowIcon(LoadIconResource(IDI_PROGRAM));
    // In the unit the controls are placed in, so the column lines up as the template means.
    List().SetTabStop(MapDialogRect(230, 0, 0, 0).x());
    // The list is filled before UpdateButtons below, which reads its selection.
    FillList(state, List());
    ShowListControls(state.messagesActivated != 0);
    Item<QCheckBox>(IDC_ACTIVATE)->setChecked(state.messagesActivated != 0);
    Item<QCheckBox>(IDC_CONFIRM_DELETIONS)->setChecked(state.confirmDeletions != 0);
    Item<QCheckBox>(IDC_SHOW_MINIMIZED)->setChecked(state.showMinimized != 0);
    UpdateButtons();

    toolTip.AddTools(*this, kTips, state.showTooltips != 0);
    Item<QCheckBox>(IDC_SHOW_TOOLTIPS)->setChecked(state.showTooltips != 0);

    if (state.showMinimized)
        ShowWindow(SW_MINIMIZE);
    return true;
}

void CMainDlg::ShowListControls(bool show) {
    for (int id : kListControls)
        ShowItem(id, show ? SW_SHOW : SW_HIDE);
}

void CMainDlg::UpdateButtons() {
    // GetCurSel gives -1 when nothing is selected.
    const ListButtonStates buttons = ListButtonsFor(state.table.count, List().GetCurSel() != -1);
    // Focus moves before the buttons are disabled, since Qt passes the focus on by itself when the
    // focused widget is disabled.
    if (buttons.addTakesFocus)
        GetDlgItem(IDC_ADD)->setFocus();
    EnableItem(IDC_EDIT, buttons.editEnabled);
    EnableItem(IDC_COPY, buttons.copyEnabled);
    EnableItem(IDC_DELETE, buttons.deleteEnabled);
    EnableItem(IDC_CLEAR_ALL, buttons.clearAllEnabled);
}

int CMainDlg::SaveProfile() {
    // The :: is needed: the plain name would find this member, which takes no arguments. Returns 1
    // on success and 0 after a failure, which also sets globalError.
    return ::SaveProfile(state, store, prompts);
}

void CMainDlg::OnTimer(int id) {
    if (id != kDueCheckTimer)
        return;
    // IsIconic is read once per tick, before the check, although ShowDueDazuvuz restores and
    // minimizes the window while the check runs.
    CheckDueDazuvuzs(state, IsIconic(), clock,
                     {[this](DazuvuzEntry& entry) { ShowDueDazuvuz(entry); }, [this] { SaveProfile(); }});
}

void CMainDlg::ShowDueDazuvuz(DazuvuzEntry& entry) {
    // The due check looks at globalError only when a tick starts; a save that fails within the
    // tick (an expiry) sets it, and the entries due after that are marked shown but not shown.
    if (state.globalError)
        return;
    // The message must be seen even where the window system keeps the dialog minimized.
    popUpOwner = PopUpOwner(this, IsIconic());
    ShowWindow(SW_SHOWNORMAL);
    BringToFront();
    prompts.DazuvuzBeep(MB_ICONEXCLAMATION);
    // The default runner is modal, so a second entry due in the same tick waits until this one is
    // closed.
    runDisplay(entry);
    ShowWindow(SW_MINIMIZE);
}

void CMainDlg::OnMinimize() {
    ShowWindow(SW_MINIMIZE);
}

void CMainDlg::OnAbout() {
    CAboutDlg dialog(this);
    dialog.DoModal();
}
