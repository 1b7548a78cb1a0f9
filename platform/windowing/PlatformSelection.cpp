#include "PlatformSelection.h"

#include <cstdlib>
#include <cstring>

void PreferX11OnWayland() {
    if (std::getenv("QT_QPA_PLATFORM"))
        return;
    const char* session = std::getenv("XDG_SESSION_TYPE");
    const bool wayland = std::getenv("WAYLAND_DISPLAY") || (session && std::strcmp(session, "wayland") == 0);
    if (wayland && std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "xcb;wayland", 1);
}
