#include "DesktopSound.h"

#ifdef DAZUVUZ_HAVE_CANBERRA
#include "FileOwner.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <canberra.h>
#include <condition_variable>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace {
// How long the sound system may take to start a sound before the bell rings in its place.
constexpr int kStartDeadlineMilliseconds = 1000;

// The sound library keeps a cache of sounds in the user's cache folder ($XDG_CACHE_HOME, else
// ~/.cache) and makes that folder when it is missing. Root started with another user's home
// (sudo -E) would leave a folder of root's there: the display bell is used instead.
bool CacheFolderIsAnotherUsers() {
    std::filesystem::path cache;
    if (const char* cacheHome = std::getenv("XDG_CACHE_HOME"); cacheHome && *cacheHome == '/')
        cache = cacheHome;
    else if (const char* home = std::getenv("HOME"); home && *home)
        cache = std::filesystem::path(home) / ".cache";
    else
        return false;
    return AnotherUsersPlace(cache / "event-sound-cache.tdb", LinkHandling::Replace).has_value();
}

// The sound library, and the codecs it pulls in, are opened at the first beep instead of at
// every start-up. Opened once, with one context, and kept for the rest of the run.
struct SoundLibrary {
    decltype(&ca_context_play) play = nullptr;
    ca_context* context = nullptr;
};

SoundLibrary OpenSoundLibrary() {
    void* library = dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return {};
    const auto create = reinterpret_cast<decltype(&ca_context_create)>(dlsym(library, "ca_context_create"));
    const auto play = reinterpret_cast<decltype(&ca_context_play)>(dlsym(library, "ca_context_play"));
    ca_context* context = nullptr;
    if (!create || !play || create(&context) != CA_SUCCESS)
        return {};
    return {play, context};
}

// One beep asked for: the bell rings for it at most once, whichever comes first of a failed
// start and the deadline; a sound that started settles it.
struct Beep {
    explicit Beep(std::function<void()> ringInstead) : ringInstead(std::move(ringInstead)) {}
    const std::function<void()> ringInstead;
    std::atomic<bool> settled = false;
};

void RingOnce(const std::shared_ptr<Beep>& beep) {
    if (!beep->settled.exchange(true) && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), beep->ringInstead, Qt::QueuedConnection);
}

// Starts sounds one at a time on a thread of its own, which owns the sound library: the
// library's driver opens the sound device and decodes the sound file for each sound, and a
// sound server that hangs would hang its caller.
class SoundThread {
public:
    SoundThread() {
        std::thread([this] { Run(); }).detach();
    }

    // False while the sound asked for before has not been started yet.
    bool Start(std::shared_ptr<Beep> beep) {
        const std::lock_guard lock(mutex);
        if (next || starting)
            return false;
        next = std::move(beep);
        wake.notify_one();
        return true;
    }

private:
    [[noreturn]] void Run() {
        const SoundLibrary sound = OpenSoundLibrary();
        for (;;) {
            std::shared_ptr<Beep> beep = TakeNext();
            const bool started =
                sound.context && sound.play(sound.context, 0, CA_PROP_EVENT_ID, "dialog-warning",
                                            CA_PROP_EVENT_DESCRIPTION, "Reminder", nullptr) == CA_SUCCESS;
            {
                const std::lock_guard lock(mutex);
                starting = false;
            }
            if (started)
                beep->settled = true;
            else
                RingOnce(beep);
        }
    }

    std::shared_ptr<Beep> TakeNext() {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return next != nullptr; });
        starting = true;
        return std::move(next);
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::shared_ptr<Beep> next;
    bool starting = false;
};

SoundThread& Sounds() {
    // Never destroyed: its thread may be inside the sound library when the program ends.
    static SoundThread* const sounds = new SoundThread;
    return *sounds;
}
} // namespace

void PlayWarningSound(std::function<void()> ringInstead) {
    if (CacheFolderIsAnotherUsers()) {
        ringInstead();
        return;
    }
    auto beep = std::make_shared<Beep>(std::move(ringInstead));
    // A sound system still busy with the last sound is slow or stuck: the bell, now.
    if (!Sounds().Start(beep)) {
        beep->ringInstead();
        return;
    }
    QTimer::singleShot(kStartDeadlineMilliseconds, QCoreApplication::instance(), [beep] { RingOnce(beep); });
}
#else
void PlayWarningSound(std::function<void()> ringInstead) {
    ringInstead();
}
#endif
