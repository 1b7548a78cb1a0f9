#include "InstallerHarness.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {
// Every leading part of path that ends before a separator, and the whole path, resolved.
std::set<std::string> LeadingParts(const DriveResolver& resolver, const std::string& path) {
    std::set<std::string> parts;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '\\' || path[i] == '/') {
            if (const auto resolved = resolver.Resolve(path.substr(0, i)))
                parts.insert(resolved->ToString());
        }
    }
    return parts;
}
// A path that can be made level by level: on drive C: or D:, with at least one name, no empty
// name (no doubled separator), no "." or "..", and no file in the way.
bool Creatable(std::string path) {
    if (!path.empty() && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();
    if (path.size() >= 2 && path[1] == ':') {
        if (path[0] != 'C' && path[0] != 'D')
            return false;
        path.erase(0, 2);
    }
    if (!path.empty() && (path[0] == '\\' || path[0] == '/'))
        path.erase(0, 1);
    if (path.empty())
        return false;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '\\' && path[i] != '/')
            continue;
        const std::string name = path.substr(start, i - start);
        if (name.empty() || name == "." || name == ".." || name == "readme.txt" ||
            name.find(':') != std::string::npos)
            return false;
        start = i + 1;
    }
    return true;
}
} // namespace

// Random typed paths over a small file system: the directory exists whenever the choice
// succeeds, and nothing is created outside the typed path's own leading parts.
TEST(ChooseDirectoryProperty, CreatesOnlyAlongTheTypedPath) {
    const char* pieces[] = {"a",  "b", "Setup", "readme.txt", "\\", "\\", "/",
                            "..", ".", "C:",    "D:",         "Q:", " ",  "\xC3\xBC"};
    std::mt19937 random(20261215);
    int accepted = 0;
    int createdSome = 0;
    for (int round = 0; round < 3000; ++round) {
        InstallerHarness h;
        h.files.AddDrive('D');
        h.files.WriteFile("C:\\readme.txt", "x");
        h.files.MakeDirectories("D:\\a");
        h.installer.Initialise();
        std::string typed;
        const int length = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < length; ++i)
            typed += pieces[random() % std::size(pieces)];
        SCOPED_TRACE(typed);
        const bool creatable =
            Creatable(typed) && h.files.GetFileAttributesA(typed) == INVALID_FILE_ATTRIBUTES;
        h.Type(typed);
        h.prompts.answers = {IDYES, IDYES};
        const int result = h.installer.ChooseDirectory();
        const std::set<std::string> allowed =
            LeadingParts(h.files.resolver, std::string(h.installer.installDir));
        for (const std::string& created : h.files.created)
            EXPECT_TRUE(allowed.count(created)) << created;
        accepted += result;
        createdSome += h.files.created.empty() ? 0 : 1;
        if (result == 1) {
            EXPECT_TRUE(h.files.IsDirectory(h.installer.installDir)) << h.installer.installDir;
        }
        if (creatable) {
            // The script types once: a second round would cancel.
            EXPECT_EQ(result, 1) << "a creatable path is accepted in its first round";
        }
    }
    // The generator must reach both outcomes often enough for the checks above to mean much.
    EXPECT_GT(accepted, 300);
    EXPECT_GT(createdSome, 300);
}
