/*
 * Runs the steps in order, returning false when the directory or file step fails; the autostart
 * copy only changes the closing message.
 */
#include "InstallSequence.h"

#include "SetupTexts.h"

bool RunInstallation(Installer& installer, Progress& progress, Prompts& prompts) {
    progress.SetStepLine(kRetrievingDirectoryLine);
    if (!installer.ChooseDirectory())
        return false;
    progress.SetStepLine(kCopyingFilesLine);
    if (!installer.CopyFiles())
        return false;
    // A No skips the copy; a failed copy still leaves the installation successful.
    const bool autostart =
        prompts.DazuvuzBox(kAutostartQuestion, kAutostartTitle, MB_ICONQUESTION | MB_YESNO) == IDYES &&
        installer.CopyToAutostart() == 1;
    prompts.DazuvuzBox(autostart ? kSuccessWithAutostart : kSuccessWithoutAutostart, kSuccessTitle, MB_OK);
    progress.SetPos(100);
    return true;
}
