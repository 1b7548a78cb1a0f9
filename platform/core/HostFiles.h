#pragma once
#include "DrivePath.h"
#include "Files.h"

#include <filesystem>
#include <optional>

// The Linux file system seen through drive letters: C: is the user's home directory and Z:
// the root "/". The current directory is the process's own, on C: when it lies under the
// home directory, else on Z:. Read-only means the owner cannot write; hidden means the name
// starts with a dot; no file is a system file. Attribute changes never follow a symbolic
// link, a copy replaces a link in its place, a read-only file is never replaced (by a copy or a
// written text file), and a drive's root is never created. The desktop's autostart folder is
// $XDG_CONFIG_HOME/autostart (normally ~/.config/autostart). A host folder whose drive path would
// read back as another folder (a name in it holds "\") is never used: while the current
// directory is such a folder, no path relative to it resolves. Nothing is made, written or
// changed in a place of another user's (AnotherUsersPlaceOn): root started with another user's
// home (sudo -E) would leave folders of root's there, or write where that user's links lead.
class HostFiles final : public Files {
public:
    HostFiles();
    explicit HostFiles(const std::filesystem::path& home);
    // The resolver looks up users' homes through this object.
    HostFiles(const HostFiles&) = delete;
    HostFiles& operator=(const HostFiles&) = delete;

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
    std::string HostPathName(const std::string& path) override;
    std::string UnnamableFolder() override;
    std::optional<PlaceOfAnotherUser> AnotherUsersPlaceOn(const std::string& path) override;
    std::optional<PlaceOfAnotherUser> AutostartFolderOfAnotherUser() override;

    // Where a drive path lies on the host; none for drives other than C: and Z:.
    std::optional<std::filesystem::path> HostPathOf(const std::string& path);
    // The drive path of a host path; none when that drive path, read again, would name
    // another folder.
    std::optional<DrivePath> DrivePathOf(const std::filesystem::path& hostPath) const;

private:
    void FollowCurrentDirectory();
    std::optional<DrivePath> Resolve(const std::string& path);
    std::filesystem::path home;
    DriveResolver resolver;
    std::string unnamable;
    std::optional<PlaceOfAnotherUser> othersAutostartFolder;
};
