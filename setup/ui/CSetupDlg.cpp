#include "CSetupDlg.h"

#include "CSetupAboutDlg.h"
#include "IconResource.h"
#include "SetupResources.h"
#include "SetupTexts.h"
#include "WindowManagerHints.h"

#include <QCloseEvent>

CSetupDlg::CSetupDlg(QWidget* parent) : CDialog(SetupTemplate(), parent) {
    OnClicked(IDC_SETUP_ABOUT, [this] {
        CSetupAboutDlg about(this);
        about.DoModal();
    });
}

bool CSetupDlg::OnInitDialog() {
    CenterWindow();
    SetDlgItemText(IDC_PROMPT, kSetupPrompt);
    setWindowIcon(LoadIconResource(IDI_SETUP));
    return true;
}

void CSetupDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void CSetupDlg::showEvent(QShowEvent* event) {
    CDialog::showEvent(event);
    RequestFixedTitledFrameOnceMapped(this);
}

// Minimized, the dialog would leave nothing but the background on the screen, with no way back.
void CSetupDlg::changeEvent(QEvent* event) {
    CDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QMetaObject::invokeMethod(
            this, [this] { BringToFront(); }, Qt::QueuedConnection);
}
