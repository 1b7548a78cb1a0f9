#include "DesktopSound.h"

#ifdef DAZUVUZ_HAVE_CANBERRA
#include <canberra.h>
#include <dlfcn.h>

namespace {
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
