#include "InstallSequence.h"

bool RunInstallation(Installer& installer, Progress& progress, Prompts& prompts) {
    progress.SetStepLine("Retrieving installation directory ...");
    if (!installer.ChooseDirectory())
        return false;
    progress.SetStepLine("Copying files to destination ...");
    if (!installer.CopyFiles())
        return false;
    const bool autostart =
        prompts.DazuvuzBox("Should setup put a copy of the program to the autostart folder?",
                           "Copy Dazuvuz.exe to autostart", MB_ICONQUESTION | MB_YESNO) == IDYES &&
        installer.CopyToAutostart() == 1;
    prompts.DazuvuzBox(
        autostart ? "The installation was successful. Ruvello will start automatically on your next login."
                  : "The installation was successful. You should now add Ruvello to your autostart group.\n"
                    "It will then start automatically every time you log on.",
        "Success", MB_OK);
    progress.SetPos(100);
    return true;
}
