// Installs through the real files as a user would: started in <start folder> with <home> as
// home, types <path> into the directory dialog and answers Yes to every question. Prints the
// first line of every box, then the results of choosing the directory and copying the files.
#include "HostFiles.h"
#include "InstallerHarness.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char* argv[]) {
    if (argc != 4 || ::chdir(argv[2]) != 0)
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
    for (const std::string& text : prompts.Texts())
        std::cout << text.substr(0, text.find('\n')) << "\n";
    std::cout << "chosen " << chosen << " copied " << copied << "\n";
    return 0;
}
