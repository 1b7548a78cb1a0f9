// Installs through the real files as a user would: started in <start folder> with <home> as
// home, types <path> into the directory dialog and answers Yes to every question, also to the
// autostart question when "autostart" follows. Prints the first line of every box, then the
// results of choosing the directory, copying the files and (when asked) the autostart copy.
#include "HostFiles.h"
#include "InstallerHarness.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char* argv[]) {
    const bool autostart = argc == 5 && std::string(argv[4]) == "autostart";
    if ((argc != 4 && !autostart) || ::chdir(argv[2]) != 0)
        return 2;
    HostFiles files{std::filesystem::path(argv[1])};
    RecordingPrompts prompts;
    prompts.answers = {IDYES, IDYES, IDYES, IDYES};
    RecordingProgress progress;
    ScriptedDirectoryDialog dialog;
    dialog.steps.push_back({std::string(argv[3]), IDOK});
    Installer installer(files, prompts, progress, dialog);
    installer.Initialise();
    const int chosen = installer.ChooseDirectory();
    const int copied = chosen ? installer.CopyFiles() : 0;
    const int started = autostart && copied ? installer.CopyToAutostart() : 0;
    for (const std::string& text : prompts.Texts())
        std::cout << text.substr(0, text.find('\n')) << "\n";
    std::cout << "chosen " << chosen << " copied " << copied;
    if (autostart)
        std::cout << " autostart " << started;
    std::cout << "\n";
    return 0;
}
