/*
 * Checks how a typed path becomes an absolute one with a drive letter. The resolver's result
 * depends on its public state: the current drive, a current directory for each drive, whether the
 * current directory is known at all, and the optional shell forms for "~" and a leading "/". The
 * tests set that state first and then compare the resolved text, or expect no result.
 */
#include "DrivePath.h"

#include <gtest/gtest.h>

TEST(DriveResolver, ResolvesWin32Paths) {
    DriveResolver resolver;
    resolver.currentDrive = 'C';
    resolver.currentDirectories['C'] = {"Users", "anna"};
    resolver.currentDirectories['D'] = {"work"};
    struct Row {
        const char* path;
        const char* expected;
    };
    // A drive without a backslash after it starts from that drive's own directory, so "D:y\z"
    // gives D:\work\y\z, while "\a" starts at the root of the current drive. ".." stops at the
    // root: the second one in "C:\a\..\..\b" has nothing left to remove.
    const Row rows[] = {
        {"C:\\a\\b", "C:\\a\\b"},   {"c:/a/b/", "C:\\a\\b"},
        {"C:", "C:\\Users\\anna"},  {"C:x", "C:\\Users\\anna\\x"},
        {"D:", "D:\\work"},         {"D:y\\z", "D:\\work\\y\\z"},
        {"\\a", "C:\\a"},           {"a\\b", "C:\\Users\\anna\\a\\b"},
        {"C:\\a\\\\b", "C:\\a\\b"}, {"C:\\a\\..\\..\\b", "C:\\b"},
        {"C:\\", "C:\\"},           {"Z:\\", "Z:\\"},
        {"", "C:\\Users\\anna"},    {"\\\\server\\share", "C:\\server\\share"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const auto resolved = resolver.Resolve(row.path);
        ASSERT_TRUE(resolved.has_value());
        EXPECT_EQ(resolved->ToString(), row.expected);
    }
    // A digit is no drive letter.
    EXPECT_FALSE(resolver.Resolve("1:\\x").has_value());
}

TEST(DriveResolver, ShellFormsMeanWhatTheyMeanInAShell) {
    DriveResolver resolver;
    resolver.currentDrive = 'C';
    resolver.currentDirectories['C'] = {"Downloads"};
    // The first letter is the drive that "~" leads to, the second the one that "/" leads to. The
    // function finds another user's home and returns nothing for a name it doesn't know.
    resolver.shellForms = DriveResolver::ShellForms{
        'C', 'Z', [](const std::string& user) {
            return user == "bob" ? std::optional(DrivePath{'Z', {"home", "bob"}}) : std::nullopt;
        }};
    struct Row {
        const char* path;
        const char* expected; // none: no folder
    };
    const Row rows[] = {
        {"~", "C:\\"},
        {"~/apps/ruvello", "C:\\apps\\ruvello"},
        {"~\\apps", "C:\\apps"},
        {"/opt/ruvello", "Z:\\opt\\ruvello"},
        {"/home/anna/apps", "Z:\\home\\anna\\apps"},
        {"/", "Z:\\"},
        {"\\apps", "C:\\apps"},                  // a leading backslash keeps its meaning
        {"//server/share", "C:\\server\\share"}, // so does a doubled slash
        {"~bob", "Z:\\home\\bob"},               // another user's home
        {"~bob/apps\\x", "Z:\\home\\bob\\apps\\x"},
        {"~anna", nullptr}, // no such user: no folder, never a folder named ~anna
        {"~anna/apps", nullptr},
        {"apps~", "C:\\Downloads\\apps~"},
        {"apps/~bob", "C:\\Downloads\\apps\\~bob"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const auto resolved = resolver.Resolve(row.path);
        // This stops the test on a mismatch, so the comparison below runs only when a path and an
        // expected text both exist.
        ASSERT_EQ(resolved.has_value(), row.expected != nullptr);
        if (resolved) {
            EXPECT_EQ(resolved->ToString(), row.expected);
        }
    }
    resolver.shellForms->userHome = nullptr;
    EXPECT_FALSE(resolver.Resolve("~bob").has_value()) << "no way to find homes: no folder";
    resolver.shellForms.reset();
    // Without shell forms "~" is an ordinary name below the current directory, and "/opt" starts
    // at the root of the current drive.
    EXPECT_EQ(resolver.Resolve("~")->ToString(), "C:\\Downloads\\~") << "only with shell forms";
    EXPECT_EQ(resolver.Resolve("/opt")->ToString(), "C:\\opt");
}

// While the current directory has no drive path, nothing that starts from it resolves.
TEST(DriveResolver, AnUnknownCurrentDirectoryResolvesOnlyPathsThatNameTheirDrive) {
    DriveResolver resolver;
    // Default shell forms are enough here: the last two checks rely on them leading "~" to C: and
    // "/" to Z:.
    resolver.shellForms = DriveResolver::ShellForms{};
    resolver.currentKnown = false;
    // Even "\a" fails, since it needs the current drive, and so does "Z:x", which names a drive
    // but not where on it to start.
    for (const char* path : {"", "a", "a\\b", "C:", "C:x", "Z:x", "\\a", "..", "."}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(resolver.Resolve(path).has_value());
    }
    EXPECT_EQ(resolver.Resolve("C:\\a")->ToString(), "C:\\a");
    EXPECT_EQ(resolver.Resolve("z:/opt")->ToString(), "Z:\\opt");
    EXPECT_EQ(resolver.Resolve("~/a")->ToString(), "C:\\a");
    EXPECT_EQ(resolver.Resolve("/opt")->ToString(), "Z:\\opt");
}
