/*
 * Turns path text into a drive letter with a list of names, and back. Resolve chooses the drive
 * and the names to start from by the path's first characters, then Append applies the remaining
 * names to that list. Resolve itself never checks that the resulting path exists.
 */
#include "DrivePath.h"

#include <cctype>
#include <cstring>

std::string DrivePath::ToString() const {
    // Braces make a string of two characters; parentheses would select the constructor that takes
    // a count.
    std::string text{drive, ':'};
    if (names.empty())
        return text + "\\";
    for (const std::string& name : names)
        text += "\\" + name;
    return text;
}

std::optional<DrivePath> DrivePath::Parent() const {
    if (names.empty())
        return std::nullopt;
    DrivePath parent = *this;
    parent.names.pop_back();
    return parent;
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsDriveRoot(std::string_view path) {
    return path.size() == 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
           IsSeparator(path[2]);
}

namespace {
// Edits names in place, so ".." can remove names that were there before: {a, b} with "..\c"
// becomes {a, c}. At the root ".." has no effect.
void Append(std::vector<std::string>& names, std::string_view relative) {
    std::size_t start = 0;
    // start may equal the size, which yields one empty name that is skipped; the next step goes
    // past the end and stops the loop.
    while (start <= relative.size()) {
        std::size_t end = start;
        while (end < relative.size() && !IsSeparator(relative[end]))
            ++end;
        const std::string_view name = relative.substr(start, end - start);
        if (name == "..") {
            if (!names.empty())
                names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.emplace_back(name);
        }
        start = end + 1;
    }
}
} // namespace

namespace {
bool IsHomeForm(std::string_view path) {
    return !path.empty() && path[0] == '~' && (path.size() == 1 || IsSeparator(path[1]));
}

bool IsUserHomeForm(std::string_view path) {
    return path.size() > 1 && path[0] == '~' && !IsSeparator(path[1]);
}

bool IsRootForm(std::string_view path) {
    return !path.empty() && path[0] == '/' && (path.size() == 1 || !IsSeparator(path[1]));
}
} // namespace

std::optional<DrivePath> DriveResolver::Resolve(std::string_view path) const {
    if (shellForms && IsUserHomeForm(path)) {
        std::size_t end = 1;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        // An unset userHome counts as no such user, since calling an empty std::function throws.
        auto resolved =
            shellForms->userHome ? shellForms->userHome(std::string(path.substr(1, end - 1))) : std::nullopt;
        if (resolved)
            Append(resolved->names, path.substr(end));
        return resolved;
    }
    if (shellForms && (IsHomeForm(path) || IsRootForm(path))) {
        DrivePath resolved;
        resolved.drive = path[0] == '~' ? shellForms->homeDrive : shellForms->rootDrive;
        Append(resolved.names, path.substr(path[0] == '~' ? 1 : 0));
        return resolved;
    }
    DrivePath resolved;
    resolved.drive = currentDrive;
    std::string_view rest = path;
    bool driveNamed = false;
    if (rest.size() >= 2 && rest[1] == ':') {
        if (!std::isalpha(static_cast<unsigned char>(rest[0])))
            return std::nullopt;
        // currentDirectories is searched with this letter, so its keys must be upper case.
        resolved.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
        rest.remove_prefix(2);
        driveNamed = true;
    }
    const bool fromCurrentDirectory = rest.empty() || !IsSeparator(rest.front());
    // Without a known current directory only a form such as "C:\a" resolves; "C:a" and "\a" do
    // not.
    if (!currentKnown && (!driveNamed || fromCurrentDirectory))
        return std::nullopt;
    // With {a, b} current on C, "C:..\c" starts from those names and gives "C:\a\c".
    if (fromCurrentDirectory) {
        const auto current = currentDirectories.find(resolved.drive);
        if (current != currentDirectories.end())
            resolved.names = current->second;
    }
    Append(resolved.names, rest);
    return resolved;
}
