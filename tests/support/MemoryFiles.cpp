/*
 * Keeps a small file system in one map whose keys are full drive paths, so a folder's contents are
 * found by key and not through links between nodes. A path is first resolved against the current
 * drive and directories, then turned into its key by KeyOf. The Windows-style calls and
 * WriteTextFile check parents, attributes and the switches tests set, and report failure by their
 * return value, while MakeDirectories and WriteFile set a scene without those checks.
 * GetCurrentDirectoryA and GetAutostartFolder also leave behind why they gave nothing, for
 * UnnamableFolder and AutostartFolderOfAnotherUser to tell afterwards.
 */
#include "MemoryFiles.h"

#include "ResultBuffers.h"

#include <cctype>

MemoryFiles::MemoryFiles() {
    AddDrive('C');
}

// Keys are built when a node is stored and are not rebuilt, so changing foldCase later would leave
// older mixed-case nodes out of reach. With it set, C:\Data and C:\DATA share the key C:\DATA.
std::string MemoryFiles::KeyOf(const DrivePath& path) const {
    std::string key = path.ToString();
    if (foldCase) {
        // toupper is undefined for negative values, which a plain char can hold for bytes above
        // 127, hence the cast.
        for (char& c : key)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return key;
}

// Both entries are needed: Find refuses paths on a drive that is not in the set, and
// CreateDirectoryA looks up the root's node as the parent of a first-level folder.
void MemoryFiles::AddDrive(char drive) {
    drives.insert(drive);
    DrivePath root;
    root.drive = drive;
    nodes[KeyOf(root)] = Node{true, 0, {}};
}

// The pointer stays good while other nodes are added, since a std::map does not move its elements;
// CopyFileA relies on this.
MemoryFiles::Node* MemoryFiles::Find(const std::string& path) {
    const auto resolved = resolver.Resolve(path);
    if (!resolved || !drives.count(resolved->drive))
        return nullptr;
    const auto found = nodes.find(KeyOf(*resolved));
    return found == nodes.end() ? nullptr : &found->second;
}

std::uint32_t MemoryFiles::GetFileAttributesA(const std::string& path) {
    const Node* node = Find(path);
    if (!node)
        return INVALID_FILE_ATTRIBUTES;
    if (node->directory)
        return FILE_ATTRIBUTE_DIRECTORY | node->attributes;
    return node->attributes ? node->attributes : FILE_ATTRIBUTE_NORMAL;
}

int MemoryFiles::SetFileAttributesA(const std::string& path, std::uint32_t attributes) {
    Node* node = Find(path);
    if (!node)
        return 0;
    // Other bits are dropped, so setting FILE_ATTRIBUTE_NORMAL stores 0, which GetFileAttributesA
    // reports as normal again for a file.
    node->attributes = attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    return 1;
}

int MemoryFiles::CreateDirectoryA(const std::string& path) {
    const auto resolved = resolver.Resolve(path);
    if (!resolved || Find(path) || AnotherUsersPlaceOn(path))
        return 0;
    const auto parent = resolved->Parent();
    if (!parent || !drives.count(resolved->drive))
        return 0;
    // Makes one level only: C:\a\b fails while C:\a is missing or is a file.
    const auto parentNode = nodes.find(KeyOf(*parent));
    if (parentNode == nodes.end() || !parentNode->second.directory)
        return 0;
    nodes[KeyOf(*resolved)] = Node{true, 0, {}};
    created.push_back(resolved->ToString());
    return 1;
}

int MemoryFiles::CopyFileA(const std::string& existingFile, const std::string& newFile, int failIfExists) {
    const Node* source = Find(existingFile);
    if (!source || source->directory || failCopiesTo.count(newFile) || AnotherUsersPlaceOn(newFile))
        return 0;
    const auto target = resolver.Resolve(newFile);
    if (!target)
        return 0;
    const auto parent = target->Parent();
    // The count comes first because operator[] would insert an empty node for a missing parent.
    if (!parent || !nodes.count(KeyOf(*parent)) || !nodes[KeyOf(*parent)].directory)
        return 0;
    if (const Node* existing = Find(newFile)) {
        if (failIfExists || existing->directory || (existing->attributes & FILE_ATTRIBUTE_READONLY))
            return 0;
    }
    // The copy starts with no attributes, whatever the source or a replaced file had.
    nodes[KeyOf(*target)] = Node{false, 0, source->content};
    return 1;
}

std::uint32_t MemoryFiles::GetCurrentDirectoryA(std::uint32_t bufferLength, char* buffer) {
    // Set on every call, so a later success clears the name an earlier failure left.
    unnamable = unnamableCurrentDirectory;
    if (failCurrentDirectory || !unnamable.empty())
        return 0;
    DrivePath current;
    current.drive = resolver.currentDrive;
    // A drive with no recorded directory is at its root.
    const auto found = resolver.currentDirectories.find(current.drive);
    if (found != resolver.currentDirectories.end())
        current.names = found->second;
    return CopyResult(current.ToString(), buffer, bufferLength);
}

std::uint32_t MemoryFiles::GetSystemDirectoryA(char* buffer, std::uint32_t size) {
    return failSystemDirectory ? 0 : CopyResult(systemDirectory, buffer, size);
}

int MemoryFiles::GetUserNameA(char* buffer, std::uint32_t* size) {
    return failUserName ? 0 : CopyUserName(userName, buffer, size);
}

// Stores a fresh node for each level, so D:\a\b writes D:\, D:\a and D:\a\b, and adds the drive if
// needed. Attributes given earlier to one of these folders go back to 0; set them afterwards.
void MemoryFiles::MakeDirectories(const std::string& path) {
    auto resolved = resolver.Resolve(path);
    if (!resolved)
        return;
    drives.insert(resolved->drive);
    DrivePath level;
    level.drive = resolved->drive;
    nodes[KeyOf(level)] = Node{true, 0, {}};
    for (const std::string& name : resolved->names) {
        level.names.push_back(name);
        nodes[KeyOf(level)] = Node{true, 0, {}};
    }
}

void MemoryFiles::WriteFile(const std::string& path, const std::string& content, std::uint32_t attributes) {
    const auto resolved = resolver.Resolve(path);
    if (!resolved)
        return;
    if (const auto parent = resolved->Parent())
        MakeDirectories(parent->ToString());
    nodes[KeyOf(*resolved)] = Node{false, attributes, content};
}

bool MemoryFiles::IsDirectory(const std::string& path) {
    const Node* node = Find(path);
    return node && node->directory;
}

bool MemoryFiles::IsFile(const std::string& path) {
    const Node* node = Find(path);
    return node && !node->directory;
}

// A missing file reads the same as an empty one; IsFile tells them apart.
std::string MemoryFiles::ReadFile(const std::string& path) {
    const Node* node = Find(path);
    return node ? node->content : std::string();
}

void MemoryFiles::SetCurrentDirectory(const std::string& path) {
    const auto resolved = resolver.Resolve(path);
    if (!resolved)
        return;
    resolver.currentDrive = resolved->drive;
    resolver.currentDirectories[resolved->drive] = resolved->names;
    MakeDirectories(path);
}

// An empty result has three causes: a folder without a drive path, one in another user's place, or
// no folder at all. The two fields set here let the caller tell which.
std::string MemoryFiles::GetAutostartFolder() {
    unnamable = unnamableAutostartFolder;
    autostartRefused = othersAutostartFolder.has_value();
    if (!unnamable.empty() || autostartRefused)
        return {};
    if (!autostartFolder.empty())
        MakeDirectories(autostartFolder);
    return autostartFolder;
}

int MemoryFiles::WriteTextFile(const std::string& path, const std::string& content) {
    const auto target = resolver.Resolve(path);
    if (!target || failWritesTo.count(path) || IsDirectory(path) || AnotherUsersPlaceOn(path))
        return 0;
    const auto parent = target->Parent();
    if (!parent || !IsDirectory(parent->ToString()))
        return 0;
    // A read-only file is kept as it is; another existing file is replaced and loses its
    // attributes.
    if (const Node* existing = Find(path); existing && (existing->attributes & FILE_ATTRIBUTE_READONLY))
        return 0;
    nodes[KeyOf(*target)] = Node{false, 0, content};
    return 1;
}

std::string MemoryFiles::HostPathName(const std::string& path) {
    const auto resolved = resolver.Resolve(path);
    if (!resolved)
        return {};
    std::string name = std::string("/") + resolved->drive;
    for (const std::string& part : resolved->names)
        name += "/" + part;
    return name;
}

std::string MemoryFiles::UnnamableFolder() {
    return unnamable;
}

std::string MemoryFiles::FullPathName(const std::string& path) {
    const auto resolved = resolver.Resolve(path);
    return resolved ? resolved->ToString() : std::string();
}

std::optional<PlaceOfAnotherUser> MemoryFiles::AnotherUsersPlaceOn(const std::string& path) {
    const auto resolved = resolver.Resolve(path);
    if (!resolved)
        return std::nullopt;
    const std::string key = KeyOf(*resolved);
    for (const auto& [folder, place] : placesOfOthers) {
        const auto other = resolver.Resolve(folder);
        if (!other)
            continue;
        std::string prefix = KeyOf(*other);
        // The closing backslash keeps C:\Other from matching C:\Others\x. A drive root's key may
        // already end in one.
        if (prefix.back() != '\\')
            prefix += '\\';
        if (key.compare(0, prefix.size(), prefix) == 0)
            return place;
    }
    return std::nullopt;
}

// Answers for the last GetAutostartFolder call; before the first it gives nothing, even when
// othersAutostartFolder is set.
std::optional<PlaceOfAnotherUser> MemoryFiles::AutostartFolderOfAnotherUser() {
    return autostartRefused ? othersAutostartFolder : std::nullopt;
}
