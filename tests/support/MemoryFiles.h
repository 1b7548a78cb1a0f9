#pragma once
#include "DrivePath.h"
#include "Files.h"

#include <map>
#include <set>
#include <string>

// An in-memory file system with drives, a current directory per drive and attributes, for
// tests. Names compare as on the host: letter case counts, unless foldCase is set. Drive
// letters never count case.
class MemoryFiles final : public Files {
public:
    MemoryFiles();

    std::uint32_t GetFileAttributesA(const std::string& path) override;
    int SetFileAttributesA(const std::string& path, std::uint32_t attributes) override;
    int CreateDirectoryA(const std::string& path) override;
    int CopyFileA(const std::string& existingFile, const std::string& newFile, int failIfExists) override;
    std::uint32_t GetCurrentDirectoryA(std::uint32_t bufferLength, char* buffer) override;
    std::uint32_t GetSystemDirectoryA(char* buffer, std::uint32_t size) override;
    int GetUserNameA(char* buffer, std::uint32_t* size) override;
    std::string GetAutostartFolder() override;
    int WriteTextFile(const std::string& path, const std::string& content) override;
    std::string FullPathName(const std::string& path) override;
    // "/<drive>/<names...>": a host name that tests can tell from the drive path.
    std::string HostPathName(const std::string& path) override;
    std::string UnnamableFolder() override;
    std::optional<PlaceOfAnotherUser> AnotherUsersPlaceOn(const std::string& path) override;
    std::optional<PlaceOfAnotherUser> AutostartFolderOfAnotherUser() override;

    void AddDrive(char drive);
    // Creates the directory and its parents.
    void MakeDirectories(const std::string& path);
    void WriteFile(const std::string& path, const std::string& content, std::uint32_t attributes = 0);
    bool IsDirectory(const std::string& path);
    bool IsFile(const std::string& path);
    std::string ReadFile(const std::string& path);
    void SetCurrentDirectory(const std::string& path);
    // Every directory made by CreateDirectoryA, in order.
    std::vector<std::string> created;

    DriveResolver resolver;
    // Names that differ only in letter case are one name, as on drives that fold case. Set it
    // before the first file or folder is made.
    bool foldCase = false;
    std::string systemDirectory = "C:\\WINNT\\system32";
    std::string userName = "anna";
    bool failCurrentDirectory = false;
    bool failSystemDirectory = false;
    bool failUserName = false;
    std::set<std::string> failCopiesTo; // destinations whose copy fails, as given
    std::set<std::string> failWritesTo; // text files whose write fails, as given
    // The desktop's autostart folder, made on request; empty: the desktop has none.
    std::string autostartFolder;
    // Host folders without a drive path: when set, the current directory or the autostart
    // folder is such a folder, named so.
    std::string unnamableCurrentDirectory;
    std::string unnamableAutostartFolder;
    // Folders (drive paths, as given) that belong to another user, with what AnotherUsersPlaceOn
    // says of them: nothing is made or written in them or below them.
    std::map<std::string, PlaceOfAnotherUser> placesOfOthers;
    // Set: the autostart folder lies in a place of another user's and is not given.
    std::optional<PlaceOfAnotherUser> othersAutostartFolder;

private:
    struct Node {
        bool directory = false;
        std::uint32_t attributes = 0;
        std::string content;
    };
    std::string KeyOf(const DrivePath& path) const;
    Node* Find(const std::string& path);
    std::map<std::string, Node> nodes;
    std::set<char> drives;
    std::string unnamable;
    bool autostartRefused = false;
};
