#include "CInstallProgressDlg.h"

#include "CInstallDirDlg.h"
#include "SetupResources.h"
#include "SetupTexts.h"

#include <QProgressBar>
#include <QStringList>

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
    // The bar has no label on the screen; its step and file lines describe it, so a screen
    // reader that announces the bar's progress has them at hand.
    GetDlgItem(IDC_PROGRESS_BAR)->setAccessibleName(QString::fromUtf8(kProgressBarName));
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
    DescribeProgress();
}

void CInstallProgressDlg::SetFileLine(const std::string& text) {
    SetDlgItemText(IDC_FILE_LINE, text);
    DescribeProgress();
}

// The bar's description is what its lines say now; Qt tells screen readers of each change.
void CInstallProgressDlg::DescribeProgress() {
    QStringList lines;
    for (int id : kLines) {
        const QString line = QString::fromStdString(GetDlgItemText(id)).trimmed();
        if (!line.isEmpty())
            lines.append(line);
    }
    GetDlgItem(IDC_PROGRESS_BAR)->setAccessibleDescription(lines.join(QLatin1Char(' ')));
}

int CInstallProgressDlg::Run(PathBuffer& pathBuffer) {
    CInstallDirDlg dialog(pathBuffer, parentWidget());
    return dialog.DoModal();
}
