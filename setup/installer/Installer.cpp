#include "Installer.h"

#include "DesktopEntry.h"
#include "DrivePath.h"
#include "FixedText.h"
#include "SetupTexts.h"

#include <cstring>
#include <vector>

namespace {
std::string NamesNoFolder(const std::string& path) {
    std::string text = NamesNoFolderMessage(path);
    if (path.size() > 1 && path[0] == '~' && !IsSeparator(path[1]))
        text += kNoSuchUserNote;
    return text;
}

// "Startmenü", with the ü in UTF-8.
constexpr const char* kStartMenuGerman = "\\Startmen\xC3\xBC";

// Appends text when the result still fits a path buffer; false otherwise.
bool AppendFits(char (&buffer)[Installer::pathSize], const std::string& text) {
    const std::size_t length = std::strlen(buffer);
    if (length + text.size() > Installer::pathSize - 1)
        return false;
    std::memcpy(buffer + length, text.c_str(), text.size() + 1);
    return true;
}

// The drive path of the file name in the folder, a drive path that may be a drive's root.
std::string FileIn(const std::string& folder, const std::string& name) {
    return IsSeparator(folder.back()) ? folder + name : folder + "\\" + name;
}

struct InstalledFile {
    const char* name;
    const char* statusText;
};
constexpr InstalledFile kFiles[] = {
    {"Dazuvuz.exe", kCopyingDazuvuzLine},
    {"Readme.txt", kCopyingReadmeLine},
};
} // namespace

Installer::Installer(Files& files, Prompts& prompts, Progress& progress, InstallDirDialog& directoryDialog)
    : files(files), prompts(prompts), progress(progress), directoryDialog(directoryDialog) {}

namespace {
// A Win32 path result fits its buffer when it is neither 0 (failure) nor the size needed.
bool Fits(std::uint32_t result) {
    return result != 0 && result < Installer::pathSize;
}
} // namespace

void Installer::Initialise() {
    setupErrorText.clear();
    setupError = InitialisePaths() ? 0 : 1;
}

bool Installer::InitialisePaths() {
    if (!Fits(files.GetCurrentDirectoryA(pathSize, sourceDir))) {
        if (const std::string folder = files.UnnamableFolder(); !folder.empty())
            setupErrorText = StartFolderUnnamableMessage(folder);
        return false;
    }
    if (!AppendFits(sourceDir, "\\"))
        return false;

    if (!Fits(files.GetSystemDirectoryA(installDir, pathSize)))
        return false;
    // Keep what stands before the first backslash: the drive of the system directory.
    if (char* firstBackslash = std::strchr(installDir, '\\'))
        *firstBackslash = '\0';
    if (!AppendFits(installDir, "\\Program Files\\Ruvello"))
        return false;

    if (!Fits(files.GetSystemDirectoryA(systemDir, pathSize)))
        return false;
    CopyToFixed(profileDir, systemDir);
    char userName[pathSize] = {};
    std::uint32_t size = pathSize;
    return files.GetUserNameA(userName, &size) && AppendFits(profileDir, "\\Profiles\\") &&
           AppendFits(profileDir, userName);
}

int Installer::Warn(const std::string& text, const std::string& title, unsigned style) {
    prompts.DazuvuzBeep(MB_ICONEXCLAMATION);
    return prompts.DazuvuzBox(text, title, style);
}

int Installer::ChooseDirectory() {
    if (setupError) {
        if (!setupErrorText.empty())
            Warn(setupErrorText, kErrorTitle, MB_ICONSTOP);
        setupErrorText.clear();
        return 0;
    }
    progress.SetPos(10);
    for (;;) {
        if (directoryDialog.Run(installDir) != IDOK)
            return 0;
        progress.SetPos(20);
        // One trailing separator goes; "/" separates here as "\" does. A drive's root keeps
        // it: "C:\" is the root of C:, where "C:" alone is the drive's current directory.
        const std::size_t length = std::strlen(installDir);
        if (length > 0 && IsSeparator(installDir[length - 1]) && !IsDriveRoot(installDir))
            installDir[length - 1] = '\0';

        const std::string path = installDir;
        if (path.empty()) {
            Warn(kEmptyDirectoryMessage, kErrorTitle, MB_ICONSTOP);
            continue;
        }
        const std::string folder = files.FullPathName(path);
        if (folder.empty()) {
            Warn(NamesNoFolder(path), kErrorTitle, MB_ICONSTOP);
            continue;
        }
        const std::string where = WhereTheFilesGo(path, folder);
        const std::uint32_t attributes = files.GetFileAttributesA(path);
        const bool isFolder =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        if (attributes != INVALID_FILE_ATTRIBUTES && !isFolder) {
            Warn(kFileInPlaceOfDirectoryMessage, kErrorTitle, MB_ICONSTOP);
            continue;
        }
        // Before any question: the folder, or the folders to make, must be the user's own.
        if (const auto place = files.AnotherUsersPlaceOn(FileIn(folder, kFiles[0].name))) {
            Warn(AnotherUsersPlaceMessage(*place) + kChooseAnotherDirectory, kErrorTitle, MB_ICONSTOP);
            continue;
        }
        if (isFolder) {
            if (Warn(DirectoryExistsQuestion(path) + where, kWarningTitle, MB_ICONSTOP | MB_YESNO) == IDNO)
                continue;
            break;
        }
        if (Warn(kCreateDirectoryQuestion + where, kWarningTitle, MB_ICONSTOP | MB_YESNO) == IDNO)
            continue;
        if (CreateDirectoryPath())
            break;
    }
    progress.SetPos(30);
    return 1;
}

// The folder as the host names it, after a question that shows the path as typed, when the two
// differ: "C:" or "~/apps" alone do not say where the files go.
std::string Installer::WhereTheFilesGo(const std::string& typed, const std::string& folder) {
    std::string name = files.HostPathName(folder);
    if (name.empty())
        name = folder;
    return name == typed ? std::string() : ThatIsTheFolderNote(name);
}

int Installer::CreateDirectoryPath() {
    CopyToFixed(workPath, installDir);
    const std::string path = installDir;

    // The base: the longest leading part, ending just before a separator, that exists.
    std::size_t start = std::string::npos;
    for (std::size_t p = path.size(); p-- > 0;) {
        if (!IsSeparator(path[p]))
            continue;
        if (p > 0 && files.GetFileAttributesA(path.substr(0, p)) != INVALID_FILE_ATTRIBUTES) {
            start = p;
            break;
        }
    }

    std::vector<std::string> levels;
    for (std::size_t q = start == std::string::npos ? 0 : start + 1; q < path.size(); ++q) {
        if (IsSeparator(path[q]) && q != 0)
            levels.push_back(path.substr(0, q));
    }
    levels.push_back(path);

    for (const std::string& level : levels) {
        CopyToFixed(workPath, level);
        if (!files.CreateDirectoryA(level)) {
            Warn(kCreateDirectoryFailedMessage, kErrorTitle, MB_ICONSTOP);
            return 0;
        }
    }
    return 1;
}

int Installer::CopyOneFile(const std::string& name) {
    const std::string source = std::string(sourceDir) + name;
    // The folder that the directory question named: "C:" is the current directory of C:, where
    // "C:" + "\\" + name would be the root.
    const std::string folder = files.FullPathName(installDir);
    if (folder.empty()) {
        Warn(kCopyFailedMessage, kErrorTitle, MB_ICONEXCLAMATION);
        return 0;
    }
    const std::string destination = FileIn(folder, name);
    if (files.GetFileAttributesA(source) == INVALID_FILE_ATTRIBUTES) {
        Warn(FileNotFoundMessage(name), kErrorTitle, MB_ICONSTOP);
        return 0;
    }
    const std::uint32_t attributes = files.GetFileAttributesA(destination);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            Warn(DirectoryInPlaceOfFileMessage(name), kErrorTitle, MB_ICONSTOP);
            return 0;
        }
        const bool special =
            attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        const std::string question = special ? OverwriteSpecialFileQuestion(name) : OverwriteQuestion(name);
        if (Warn(question, kWarningTitle, MB_ICONEXCLAMATION | MB_YESNO) != IDYES)
            return 0;
        if (special)
            files.SetFileAttributesA(destination, FILE_ATTRIBUTE_NORMAL);
    }
    if (!files.CopyFileA(source, destination, 0)) {
        Warn(kCopyFailedMessage, kErrorTitle, MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}

int Installer::CopyFiles() {
    if (setupError)
        return 0;
    int copied = 0;
    progress.SetFileLine(kFiles[0].statusText);
    progress.SetPos(40);
    if (CopyOneFile(kFiles[0].name)) {
        progress.SetFileLine(kFiles[1].statusText);
        progress.SetPos(60);
        copied = CopyOneFile(kFiles[1].name);
    }
    progress.SetFileLine("");
    return copied;
}

bool Installer::IsFolder(const std::string& path) {
    const std::uint32_t attributes = files.GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int Installer::CopyToAutostart() {
    if (setupError)
        return 0;
    std::string startup = FindStartupFolder();
    if (startup.empty()) {
        // No startup folder of the old kind: the desktop's own autostart folder is used.
        startup = files.GetAutostartFolder();
        if (const auto place = files.AutostartFolderOfAnotherUser()) {
            Warn(AnotherUsersPlaceMessage(*place) + kCopyItYourself, kErrorTitle, MB_ICONEXCLAMATION);
            return 0;
        }
        if (startup.empty()) {
            const std::string unnamable = files.UnnamableFolder();
            prompts.DazuvuzBox(unnamable.empty() ? kNoStartupGroupMessage
                                                 : AutostartFolderUnnamableMessage(unnamable),
                               kErrorTitle, MB_ICONEXCLAMATION);
            return 0;
        }
        return CopyIntoAutostartFolder(startup);
    }
    if (const auto place = files.AnotherUsersPlaceOn(startup + "\\Dazuvuz.exe")) {
        Warn(AnotherUsersPlaceMessage(*place) + kCopyItYourself, kErrorTitle, MB_ICONEXCLAMATION);
        return 0;
    }
    if (!files.CopyFileA(std::string(sourceDir) + "Dazuvuz.exe", startup + "\\Dazuvuz.exe", 0)) {
        Warn(kCopyFailedMessage, kErrorTitle, MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}

std::string Installer::FindStartupFolder() {
    const std::string profile = profileDir;
    if (!IsFolder(profile))
        return {};
    // The start menu's name as a German system spells it, in UTF-8, then the English one.
    std::string startMenu;
    if (IsFolder(profile + kStartMenuGerman))
        startMenu = profile + kStartMenuGerman;
    else if (IsFolder(profile + "\\Startmenu"))
        startMenu = profile + "\\Startmenu";
    else
        return {};
    if (IsFolder(startMenu + "\\Startup"))
        return startMenu + "\\Startup";
    if (IsFolder(startMenu + "\\Autostart"))
        return startMenu + "\\Autostart";
    return {};
}

// The program goes into the folder as into a startup folder, with a desktop entry beside it
// that starts that copy; a failure of either is a failed copy. A path that no entry can hold
// fails before anything is copied.
int Installer::CopyIntoAutostartFolder(const std::string& folder) {
    const std::string program = folder + "\\Dazuvuz.exe";
    const std::string hostPath = files.HostPathName(program);
    const auto entry = AutostartDesktopEntry(hostPath);
    if (!entry) {
        Warn(NoDesktopEntryMessage(hostPath), kErrorTitle, MB_ICONEXCLAMATION);
        return 0;
    }
    if (!files.CopyFileA(std::string(sourceDir) + "Dazuvuz.exe", program, 0) ||
        !files.WriteTextFile(folder + "\\Dazuvuz.desktop", *entry)) {
        Warn(kCopyFailedMessage, kErrorTitle, MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}
