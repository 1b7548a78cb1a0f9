#include "DesktopSound.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Sets an environment variable, or unsets it, for one scope.
class EnvironmentGuard {
public:
    EnvironmentGuard(const char* name, const std::optional<std::string>& value) : name(name) {
        if (const char* old = std::getenv(name))
            previous = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentGuard() {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};
} // namespace

// The sound library caches sounds in the user's cache folder and makes it when it is missing:
// root started with another user's home (sudo -E) must not leave a folder of root's there, and
// beeps with the display bell instead.
TEST(DesktopSound, NoCacheFolderIsMadeInAnotherUsersHome) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a home to another user";
    TemporaryFolder home("sound");
    ASSERT_EQ(::chown(home.path.c_str(), 65534, 65534), 0);
    const EnvironmentGuard homeVariable("HOME", home.path.string());
    const EnvironmentGuard cacheVariable("XDG_CACHE_HOME", std::nullopt);
    EXPECT_FALSE(PlayWarningSound()) << "the display bell instead";
    EXPECT_FALSE(fs::exists(home.path / ".cache"));

    const EnvironmentGuard elsewhere("XDG_CACHE_HOME", (home.path / "cache").string());
    EXPECT_FALSE(PlayWarningSound());
    EXPECT_FALSE(fs::exists(home.path / "cache"));
}
