#include "CShowDazuvuzDlg.h"

#include "DazuvuzResources.h"
#include "DisplayText.h"
#include "HeldKeyFilter.h"
#include "PopUpOwner.h"
#include "ScheduleText.h"

namespace {
constexpr int kClockTimer = 1;
}

CShowDazuvuzDlg::CShowDazuvuzDlg(const DazuvuzEntry& entry, const Clock& clock, QWidget* parent)
    : CDialog(ShowTemplate(), parent), entry(entry), clock(clock) {
    // The dialog pops up by itself and takes the focus: a key still held down must not close
    // it before the user has seen it.
    new HeldKeyFilter(this);
}

bool CShowDazuvuzDlg::OnInitDialog() {
    CenterWindow();
    setWindowTitle(QString::fromUtf8(entry.name));
    SetDlgItemText(IDC_MESSAGE_TEXT, StoredToShownText(entry.text));
    SetDlgItemText(IDC_SCHEDULE, ScheduleSentence(entry));
    UpdateClock();
    KillTimer(kClockTimer);
    SetTimer(kClockTimer, 500);
    return true;
}

void CShowDazuvuzDlg::showEvent(QShowEvent* event) {
    KeepPopUpAlone(this);
    CDialog::showEvent(event);
}

void CShowDazuvuzDlg::OnTimer(int) {
    UpdateClock();
}

void CShowDazuvuzDlg::UpdateClock() {
    SetDlgItemText(IDC_CLOCK, ClockLine(clock.Now().GetLocal()));
}
