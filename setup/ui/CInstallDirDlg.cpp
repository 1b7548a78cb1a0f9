/*
 * Fills the path edit from the caller's buffer when the dialog opens and copies the text back
 * through a focus handler.
 */
#include "CInstallDirDlg.h"

#include "FixedText.h"
#include "SetupResources.h"

CInstallDirDlg::CInstallDirDlg(PathBuffer& pathBuffer, QWidget* parent)
    : CDialog(InstallDirTemplate(), parent), pathBuffer(pathBuffer) {
    // The member needs this-> here, because the plain name would mean the constructor's parameter,
    // which the lambda does not capture.
    OnKillFocus(IDC_PATH, [this] { CopyToFixed(this->pathBuffer, GetDlgItemText(IDC_PATH)); });
}

bool CInstallDirDlg::OnInitDialog() {
    CenterWindow();
    SetDlgItemText(IDC_PATH, pathBuffer);
    return true;
}
