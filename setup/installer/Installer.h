#pragma once
#include "Files.h"
#include "InstallInterfaces.h"
#include "Prompts.h"

#include <string>

// The installation state and operations of the progress dialog: the paths found at start,
// the choice and creation of the installation directory, the copy of the two files and the
// optional copy into the user's startup folder. Each operation tells the user about its own
// failures; once setupError is set, every operation returns 0 at once and silently, except that
// a start folder without a drive path is told once, by the first step, ChooseDirectory.
class Installer {
public:
    static constexpr int pathSize = kPathSize;

    Installer(Files& files, Prompts& prompts, Progress& progress, InstallDirDialog& directoryDialog);

    // Determines sourceDir, installDir, systemDir and profileDir. A path that cannot be read,
    // or that does not fit its buffer, sets setupError; so does a start folder that no drive path
    // names, and then nothing else is read.
    void Initialise();
    int ChooseDirectory();
    int CreateDirectoryPath();
    int CopyFiles();
    int CopyToAutostart();

    int setupError = 0;
    char workPath[pathSize] = {};
    char installDir[pathSize] = {};
    char sourceDir[pathSize] = {};
    char systemDir[pathSize] = {};
    char profileDir[pathSize] = {};

private:
    bool InitialisePaths();
    int CopyOneFile(const std::string& name);
    std::string WhereTheFilesGo(const std::string& typed, const std::string& folder);
    int Warn(const std::string& text, const std::string& title, unsigned style);
    bool IsFolder(const std::string& path);
    std::string FindStartupFolder();
    int CopyIntoAutostartFolder(const std::string& folder);

    std::string setupErrorText; // what ChooseDirectory says once, when not empty

    Files& files;
    Prompts& prompts;
    Progress& progress;
    InstallDirDialog& directoryDialog;
};
