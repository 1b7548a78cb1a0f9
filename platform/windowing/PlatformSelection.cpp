/*
 * Steers Qt towards XWayland on a Wayland session and says on standard error when Qt ended up on
 * its Wayland plugin all the same. PreferX11OnWayland sets the list of plugins that Qt reads while
 * the application object is built, so it has to run before that; ReportPlatformFallback runs after
 * it, as it asks which plugin was loaded. The flag x11Preferred links the two, so a platform
 * chosen by the user is not reported as a fallback.
 */
#include "PlatformSelection.h"

#include "WindowSystem.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef DAZUVUZ_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {
bool x11Preferred = false;

// Why the X display cannot be used, as far as a connection of our own shows it.
std::string WhyX11WasNotUsed(const char* display) {
#ifdef DAZUVUZ_HAVE_XCB
    // xcb_connect returns an object even when it fails, so the error is read from that object and
    // it is disconnected in either case. A null display makes xcb read DISPLAY itself.
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    switch (error) {
    case 0:
        // The display answers ours: it is Qt's X11 plugin that did not load or start.
        return "Qt's X11 platform plugin could not be started (a library it needs may be missing)";
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "the display name cannot be read";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "the display has no such screen";
    case XCB_CONN_CLOSED_EXT_NOTSUPPORTED:
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
    case XCB_CONN_CLOSED_REQ_LEN_EXCEED:
        return "the connection to it failed";
    default:
        return "it refused the connection or is not running";
    }
#else
    (void)display;
    return "this build has no X11 support";
#endif
}
} // namespace

void PreferX11OnWayland() {
    // A value that is already set stands as the user's choice, even an empty one.
    if (std::getenv("QT_QPA_PLATFORM"))
        return;
    const char* session = std::getenv("XDG_SESSION_TYPE");
    const bool wayland = std::getenv("WAYLAND_DISPLAY") || (session && std::strcmp(session, "wayland") == 0);
    if (wayland && std::getenv("DISPLAY")) {
        // Qt tries the plugins from left to right, so wayland is loaded only after xcb has failed.
        setenv("QT_QPA_PLATFORM", "xcb;wayland", 1);
        x11Preferred = true;
    }
}

std::string PlatformFallbackMessage(const std::string& program, const std::string& display,
                                    const std::string& reason) {
    return program + ": the X display " + display + " (XWayland) cannot be used: " + reason +
           ".\nRunning as a native Wayland client, where the compositor decides what minimizing and "
           "bringing a window to the front do.\n";
}

void ReportPlatformFallback() {
    if (!x11Preferred || !OnWayland())
        return;
    // Cleared so that a second call prints nothing.
    x11Preferred = false;
    const char* display = std::getenv("DISPLAY");
    const std::string program = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    const std::string message =
        PlatformFallbackMessage(program, display ? display : "", WhyX11WasNotUsed(display));
    std::fputs(message.c_str(), stderr);
}
