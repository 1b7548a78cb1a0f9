#include "CSetupApp.h"

#include "CErrorDlg.h"
#include "CInstallProgressDlg.h"
#include "CSetupDlg.h"
#include "CSuccessDlg.h"
#include "QtPrompts.h"

CSetupApp::CSetupApp(Files& files, Prompts* prompts) : files(files), prompts(prompts) {}

CSetupApp::~CSetupApp() = default;

bool CSetupApp::InitInstance() {
    background = std::make_unique<CSetupBackgroundWnd>();
    background->CreateFullScreen();

    CSetupDlg start(background.get());
    if (start.DoModal() != IDOK)
        return false;

    CInstallProgressDlg progress(files, prompts, background.get());
    progress.Create();
    progress.show();
    progress.ShowLines();

    QtPrompts ownerless;
    Prompts& sequencePrompts = prompts ? *prompts : ownerless;
    bool failed = true;
    progress.SetStepLine("Retrieving installation directory ...");
    if (progress.ChooseDirectory()) {
        progress.SetStepLine("Copying files to destination ...");
        if (progress.CopyFiles()) {
            failed = false;
            const bool autostart =
                sequencePrompts.DazuvuzBox("Should setup put a copy of the program to the autostart folder?",
                                           "Copy Dazuvuz.exe to autostart",
                                           MB_ICONQUESTION | MB_YESNO) == IDYES &&
                progress.CopyToAutostart() == 1;
            sequencePrompts.DazuvuzBox(
                autostart
                    ? "The installation was successful. Ruvello will start automatically on your next login."
                    : "The installation was successful. You should now add Ruvello to your autostart group.\n"
                      "It will then start automatically every time you log on.",
                "Success", MB_OK);
            progress.SetPos(100);
        }
    }
    progress.hide();

    if (failed) {
        CErrorDlg dialog(background.get());
        dialog.DoModal();
    } else {
        CSuccessDlg dialog(background.get());
        dialog.DoModal();
    }
    return false;
}
