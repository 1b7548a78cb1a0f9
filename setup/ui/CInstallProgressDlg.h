#pragma once
#include "CDialog.h"
#include "Installer.h"
#include "QtPrompts.h"

// The progress dialog: shows the current step, the file being copied and the bar, and holds
// the installation state. Its message boxes are owned by it.
class CInstallProgressDlg : public CDialog, public Progress, private InstallDirDialog {
    Q_OBJECT
public:
    // prompts: where the operations' beeps and boxes go; none means boxes owned by this dialog.
    CInstallProgressDlg(Files& files, Prompts* prompts, QWidget* parent);

    Installer& GetInstaller() { return installer; }

    void ShowLines();
    void SetPos(int position) override;
    void SetStepLine(const std::string& text) override;
    void SetFileLine(const std::string& text) override;

protected:
    bool OnInitDialog() override;

private:
    int Run(PathBuffer& pathBuffer) override;
    void DescribeProgress();

    QtPrompts ownPrompts;
    Installer installer;
};
