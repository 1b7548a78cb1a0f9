#include "CSetupApp.h"

#include "CErrorDlg.h"
#include "CInstallProgressDlg.h"
#include "CSetupDlg.h"
#include "CSuccessDlg.h"
#include "InstallSequence.h"
#include "OwnerMapped.h"
#include "OwnerMonitor.h"
#include "QtPrompts.h"

CSetupApp::CSetupApp(Files& files, Prompts* prompts) : files(files), prompts(prompts) {}

CSetupApp::~CSetupApp() = default;

bool CSetupApp::InitInstance() {
    background = std::make_unique<CSetupBackgroundWnd>();
    background->CreateFullScreen();
    SetMainWindow(background.get());

    CSetupDlg start(background.get());
    if (start.DoModal() != IDOK)
        return false;

    CInstallProgressDlg progress(files, prompts, background.get());
    progress.Create();
    progress.show();
    WaitUntilMappedAndActive(&progress);
    progress.ShowLines();

    QtPrompts ownerless;
    const bool installed = RunInstallation(progress.GetInstaller(), progress, prompts ? *prompts : ownerless);
    progress.hide();

    if (!installed) {
        CErrorDlg dialog(background.get());
        dialog.DoModal();
    } else {
        CSuccessDlg dialog(background.get());
        dialog.DoModal();
    }
    return false;
}
