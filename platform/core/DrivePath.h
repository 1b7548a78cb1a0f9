#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Windows paths with drive letters, and their resolution against current directories.

// Both "\\" and "/" separate the names of a path.
bool IsSeparator(char c);
// Whether the path is a drive's root written out: a letter, a colon and one separator ("C:\",
// "z:/"). "C:" alone is not: it is the drive's current directory.
bool IsDriveRoot(std::string_view path);

// A path on a drive, resolved to its drive letter and the names below the drive's root.
struct DrivePath {
    char drive = 'C';
    std::vector<std::string> names;

    std::string ToString() const; // "C:\a\b", or "C:\" for the root
    std::optional<DrivePath> Parent() const;
    bool operator==(const DrivePath&) const = default;
};

// Resolves Win32 paths: "X:\a" is absolute on X; "X:" and "X:a" are relative to drive X's
// current directory; "\a" is on the current drive; anything else is relative to the current
// directory. "\" and "/" both separate; empty names and "." are skipped, ".." goes up.
// With shell forms, paths mean what they mean in a Linux shell: "~" and "~/a" are the home
// drive's root and below it, "~name" and "~name/a" the home folder of the user name and below
// it (nothing when there is no such user), and a path that starts with a single "/" is
// absolute on the root drive.
class DriveResolver {
public:
    struct ShellForms {
        char homeDrive = 'C';
        char rootDrive = 'Z';
        // The drive path of a user's home folder; none when there is no such user.
        std::function<std::optional<DrivePath>(const std::string& user)> userHome;
    };

    char currentDrive = 'C';
    std::map<char, std::vector<std::string>> currentDirectories; // per drive; missing: the root
    // False when the current directory has no drive path: then a path that starts from the
    // current drive or a current directory resolves to nothing.
    bool currentKnown = true;
    std::optional<ShellForms> shellForms;

    std::optional<DrivePath> Resolve(std::string_view path) const;
};
