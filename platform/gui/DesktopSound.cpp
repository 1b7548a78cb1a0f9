#include "DesktopSound.h"

#ifdef DAZUVUZ_HAVE_CANBERRA
#include "FileOwner.h"

#include <canberra.h>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>

namespace {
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
// every start-up. Opened once and kept for the rest of the run.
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
} // namespace

bool PlayWarningSound() {
    if (CacheFolderIsAnotherUsers())
        return false;
    static const SoundLibrary sound = OpenSoundLibrary();
    if (!sound.context)
        return false;
    return sound.play(sound.context, 0, CA_PROP_EVENT_ID, "dialog-warning", CA_PROP_EVENT_DESCRIPTION,
                      "Reminder", nullptr) == CA_SUCCESS;
}
#else
bool PlayWarningSound() {
    return false;
}
#endif
