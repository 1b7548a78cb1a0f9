#include "CInstallProgressDlg.h"

#include "CInstallDirDlg.h"
#include "SetupResources.h"

#include <QProgressBar>

namespace {
constexpr int kLines[] = {IDC_STEP_LINE, IDC_FILE_LINE, IDC_THIRD_LINE};
}

CInstallProgressDlg::CInstallProgressDlg(Files& files, Prompts* prompts, QWidget* parent)
    : CDialog(ProgressTemplate(), parent), installer(files, prompts ? *prompts : ownPrompts, *this, *this) {
    ownPrompts.SetOwner(this);
}

bool CInstallProgressDlg::OnInitDialog() {
    CenterWindow();
    for (int id : kLines) {
        SetDlgItemText(id, "");
        ShowItem(id, SW_HIDE);
    }
    SetPos(0);
    ShowItem(IDC_PROGRESS_BAR, SW_HIDE);
    installer.Initialise();
    return true;
}

void CInstallProgressDlg::ShowLines() {
    for (int id : kLines) {
        SetDlgItemText(id, "");
        ShowItem(id, SW_SHOW);
    }
    ShowItem(IDC_PROGRESS_BAR, SW_SHOW);
    SetPos(0);
}

void CInstallProgressDlg::SetPos(int position) {
    Item<QProgressBar>(IDC_PROGRESS_BAR)->setValue(position);
}

void CInstallProgressDlg::SetStepLine(const std::string& text) {
    SetDlgItemText(IDC_STEP_LINE, text);
}

void CInstallProgressDlg::SetFileLine(const std::string& text) {
    SetDlgItemText(IDC_FILE_LINE, text);
}

int CInstallProgressDlg::Run(PathBuffer& pathBuffer) {
    CInstallDirDlg dialog(pathBuffer, parentWidget());
    return dialog.DoModal();
}
