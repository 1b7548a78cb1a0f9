#include "SetupDialogs.h"

#include "FixedText.h"
#include "IconResource.h"
#include "SetupResources.h"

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
    promptText = new QLabel(this);
    promptText->setObjectName(QString::number(IDC_PROMPT));
    promptText->setTextFormat(Qt::PlainText);
    promptText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The prompt's rectangle (20, 30)-(408, 66) is in pixels of the original 6 x 13 dialog
    // base units; in dialog units it keeps its place over the group box in any font.
    promptText->setGeometry(MapDialogRect(20 * 4 / 6, 30 * 8 / 13, (408 - 20) * 4 / 6, (66 - 30) * 8 / 13));
    promptText->show();
    setWindowTitle(QStringLiteral("Ruvello Setup"));
    promptText->setText(
        QStringLiteral("Installation of Ruvello:\nPress Start for installation or Cancel to abort."));
    setWindowIcon(LoadIconResource(IDI_SETUP));
    return true;
}

void CSetupDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void CSetupDlg::showEvent(QShowEvent* event) {
    CDialog::showEvent(event);
    // Once the window is mapped: a window manager reads the frame request then.
    QMetaObject::invokeMethod(
        this, [this] { RequestFixedTitledFrame(this); }, Qt::QueuedConnection);
}

// Minimized, the dialog would leave nothing but the background on the screen, with no way back.
void CSetupDlg::changeEvent(QEvent* event) {
    CDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QMetaObject::invokeMethod(
            this, [this] { BringToFront(); }, Qt::QueuedConnection);
}

CSetupAboutDlg::CSetupAboutDlg(QWidget* parent) : CDialog(SetupAboutTemplate(), parent) {}

bool CSetupAboutDlg::OnInitDialog() {
    CenterWindow();
    return true;
}

CSuccessDlg::CSuccessDlg(QWidget* parent) : CDialog(SuccessTemplate(), parent) {}

bool CSuccessDlg::OnInitDialog() {
    move(0, 0);
    return true;
}

CErrorDlg::CErrorDlg(QWidget* parent) : CDialog(ErrorTemplate(), parent) {}

bool CErrorDlg::OnInitDialog() {
    move(0, 0);
    return true;
}

CInstallDirDlg::CInstallDirDlg(char (&pathBuffer)[200], QWidget* parent)
    : CDialog(InstallDirTemplate(), parent), pathBuffer(pathBuffer) {
    OnKillFocus(IDC_PATH, [this] { CopyToFixed(this->pathBuffer, GetDlgItemText(IDC_PATH)); });
}

bool CInstallDirDlg::OnInitDialog() {
    CenterWindow();
    SetDlgItemText(IDC_PATH, pathBuffer);
    return true;
}
