/*
 * For a minimized window on X11, sends the X server a configure request with the window's present
 * width and height; on other platforms and in a build without xcb it does nothing.
 */
#include "StartedMinimized.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef DAZUVUZ_HAVE_XCB
#include <xcb/xcb.h>

#include <array>
#include <cstdint>

void SettleStartMinimizedRequest(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The windowHandle test also keeps winId() below from creating a native window that does not
    // exist yet.
    if (!x11 || !window->windowHandle() || !window->isMinimized())
        return;
    const std::array<std::uint32_t, 2> size{static_cast<std::uint32_t>(window->width()),
                                            static_cast<std::uint32_t>(window->height())};
    xcb_configure_window(x11->connection(), static_cast<xcb_window_t>(window->winId()),
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size.data());
}
#else
void SettleStartMinimizedRequest(QWidget*) {}
#endif
