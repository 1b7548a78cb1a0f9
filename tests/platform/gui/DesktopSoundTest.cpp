#include "DesktopSound.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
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

// The sound system of one test: the sound library's device ("default") as one ALSA
// configuration file gives it, and a home of the test's own for the library's cache.
class SoundSystem {
public:
    explicit SoundSystem(const std::string& configuration)
        : alsa("ALSA_CONFIG_PATH", (folder.path / "asound.conf").string()),
          home("HOME", folder.path.string()), cacheHome("XDG_CACHE_HOME", std::nullopt) {
        std::ofstream(folder.path / "asound.conf") << configuration;
    }
    TemporaryFolder folder{"sound"};

private:
    EnvironmentGuard alsa;
    EnvironmentGuard home;
    EnvironmentGuard cacheHome;
};

constexpr int kLongerThanTheDeadline = 3000;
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
    int bells = 0;
    PlayWarningSound([&] { ++bells; });
    EXPECT_EQ(bells, 1) << "the display bell instead";
    EXPECT_FALSE(fs::exists(home.path / ".cache"));

    const EnvironmentGuard elsewhere("XDG_CACHE_HOME", (home.path / "cache").string());
    PlayWarningSound([&] { ++bells; });
    EXPECT_EQ(bells, 2);
    EXPECT_FALSE(fs::exists(home.path / "cache"));
}

// Without a sound device the beep is the display bell, rung once, on the GUI thread.
TEST(DesktopSound, WithoutASoundDeviceTheBellRingsOnce) {
    const SoundSystem noDevice("");
    int bells = 0;
    bool onGuiThread = false;
    for (int beep = 0; beep < 2; ++beep) {
        PlayWarningSound([&] {
            ++bells;
            onGuiThread = QThread::currentThread() == qApp->thread();
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return bells == beep + 1; }, kLongerThanTheDeadline));
    }
    QTest::qWait(1200);
    EXPECT_EQ(bells, 2) << "neither a failed start nor the deadline rings it a second time";
    EXPECT_TRUE(onGuiThread);
}

// A sound that starts is the beep: no bell beside it.
TEST(DesktopSound, ASoundThatStartsRingsNoBell) {
    if (!fs::exists("/usr/share/sounds/freedesktop/stereo/dialog-warning.oga"))
        GTEST_SKIP() << "no freedesktop sound theme";
    const SoundSystem discardingDevice("pcm.!default { type null }\n");
    int bells = 0;
    PlayWarningSound([&] { ++bells; });
    QTest::qWait(kLongerThanTheDeadline);
    EXPECT_EQ(bells, 0);
}

// A sound system that does not answer (here a device whose output is a pipe nobody reads)
// holds nothing up: the beep returns at once, the bell rings after the deadline, and a beep
// while the sound system is still stuck rings the bell straight away.
TEST(DesktopSound, AStuckSoundSystemHoldsNothingUp) {
    TemporaryFolder pipeFolder("sound-pipe");
    const fs::path pipe = pipeFolder.path / "output";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const SoundSystem stuck("pcm.!default { type file slave.pcm \"null\" format \"raw\" file \"" +
                            pipe.string() + "\" }\npcm.null { type null }\n");
    int bells = 0;
    PlayWarningSound([&] { ++bells; });
    EXPECT_EQ(bells, 0) << "the sound system has not answered yet";
    EXPECT_TRUE(QTest::qWaitFor([&] { return bells == 1; }, kLongerThanTheDeadline));
    PlayWarningSound([&] { ++bells; });
    EXPECT_EQ(bells, 2) << "the bell, at once, while the last sound still waits";
}
