#pragma once
#include "Files.h"

#include <string>

// Every text that Setup builds for the user in code, word for word, in one place.

// Its boxes (titles, errors, questions), the lines of the progress dialog and the start dialog,
// and the banner of its background. Control captions stay in the templates (res/).

// Box titles.
inline constexpr const char* kErrorTitle = "Error";
inline constexpr const char* kWarningTitle = "Warning";
inline constexpr const char* kSuccessTitle = "Success";
inline constexpr const char* kAutostartTitle = "Copy Dazuvuz.exe to autostart";

// What screen readers call the program's icon in every dialog that shows it.
inline constexpr const char* kProgramIconName = "Program icon";

// The start dialog (CSetupDlg): its caption and its prompt.
inline constexpr const char* kSetupCaption = "Ruvello Setup";
inline constexpr const char* kSetupPrompt =
    "Installation of Ruvello:\nPress Start for installation or Cancel to abort.";

// The progress dialog: the name of its bar, its step lines and its file lines.
inline constexpr const char* kProgressBarName = "Installation progress";
inline constexpr const char* kRetrievingDirectoryLine = "Retrieving installation directory ...";
inline constexpr const char* kCopyingFilesLine = "Copying files to destination ...";
inline constexpr const char* kCopyingDazuvuzLine = "Copying file DAZUVUZ.EXE ...";
inline constexpr const char* kCopyingReadmeLine = "Copying file README.TXT ...";

// The banner along the bottom of the background window, in two pieces that BackgroundBanner
// spaces out.
inline constexpr const char* kBannerVersion = "Setup Utility Version 1.0";
inline constexpr const char* kBannerCopyright = "(C) 1997-98 Ruvello by Brannik";

// The end of an installation.
inline constexpr const char* kAutostartQuestion =
    "Should setup put a copy of the program to the autostart folder?";
inline constexpr const char* kSuccessWithAutostart =
    "The installation was successful. Ruvello will start automatically on your next login.";
inline constexpr const char* kSuccessWithoutAutostart =
    "The installation was successful. You should now add Ruvello to your autostart group.\n"
    "It will then start automatically every time you log on.";

// The folder Setup was started from.
inline std::string StartFolderUnnamableMessage(const std::string& folder) {
    return "Setup cannot install from the folder\n" + folder +
           "\n\nA name in its path holds a backslash (\\), which Setup reads as a separator between "
           "folders: it could take its files from another folder. Move Setup.exe, Dazuvuz.exe and Readme.txt "
           "into a folder without a backslash in its path and start Setup again.";
}

// The installation directory (ChooseDirectory, CreateDirectoryPath).
inline constexpr const char* kEmptyDirectoryMessage = "Destination directory is empty!";
inline std::string NamesNoFolderMessage(const std::string& path) {
    return "Path '" + path + "' names no folder. Choose another directory for installation!";
}
inline constexpr const char* kNoSuchUserNote =
    "\n\n~name stands for the home folder of the user name: there is no such user, or Setup "
    "cannot name that folder.";
inline std::string DirectoryExistsQuestion(const std::string& path) {
    return "Directory '" + path + "' already exists. Continue installation anyway?";
}
inline constexpr const char* kFileInPlaceOfDirectoryMessage =
    "File with same name exists. Choose another directory for installation!";
inline constexpr const char* kCreateDirectoryQuestion =
    "Destination directory does not exist! Should it be created?";
// Added to a directory question when the path as typed does not say where the files go.
inline std::string ThatIsTheFolderNote(const std::string& folder) {
    return "\n\nThat is the folder " + folder + ".";
}
inline constexpr const char* kCreateDirectoryFailedMessage = "Error in creating directory!";

// Copying the files (CopyFiles, CopyToAutostart).
inline constexpr const char* kCopyFailedMessage =
    "Error in copying file!\n\nProbable error sources:\n- Destination file system is full.\n- You have no "
    "permission to copy this file to the destination directory.";
inline std::string FileNotFoundMessage(const std::string& name) {
    return "File " + name + " was not found.";
}
inline std::string DirectoryInPlaceOfFileMessage(const std::string& name) {
    return "Cannot copy file " + name + ".\nDirectory with identical name exists.\n\nSetup will be aborted.";
}
inline std::string OverwriteQuestion(const std::string& name) {
    return "File '" + name + "' already exists.\n\nOverwrite and continue anyway?";
}
inline std::string OverwriteSpecialFileQuestion(const std::string& name) {
    return "File '" + name +
           "' already exists.\nAt least one of the attributes readonly, hidden or system is set for this "
           "file!\n\nOverwrite and continue anyway?";
}
inline constexpr const char* kNoStartupGroupMessage =
    "Your startup group could not be identified.\nPlease copy the file yourself.";
inline std::string AutostartFolderUnnamableMessage(const std::string& folder) {
    return "Your autostart folder\n" + folder +
           "\ncannot be used: a name in its path holds a backslash (\\), which Setup reads as a separator "
           "between folders.\nPlease copy the file yourself.";
}
inline std::string NoDesktopEntryMessage(const std::string& hostPath) {
    return "Error in copying file!\n\nThe path of the copy,\n" + hostPath +
           "\ncannot be written into a desktop entry, which holds UTF-8 text without control "
           "characters.\nPlease copy the file yourself.";
}

// A place of another user's on the way (root started with that user's home, or a link of a third
// user's): Setup changes nothing there. Followed by what the user can do.
inline std::string AnotherUsersPlaceMessage(const PlaceOfAnotherUser& place) {
    const char* kind = place.kind == PlaceOfAnotherUser::Kind::Link   ? "link"
                       : place.kind == PlaceOfAnotherUser::Kind::File ? "file"
                                                                      : "folder";
    const char* rule = place.kind == PlaceOfAnotherUser::Kind::Link
                           ? "Setup writes nothing where another user's link leads."
                           : "Setup makes and writes nothing in another user's folders.";
    return std::string("The ") + kind + "\n" + place.hostPath + "\nbelongs to " + place.owner +
           ", but Setup runs as " + place.user + ". " + rule;
}
inline constexpr const char* kChooseAnotherDirectory = "\n\nChoose another directory for installation!";
inline constexpr const char* kCopyItYourself = "\nPlease copy the file yourself.";
