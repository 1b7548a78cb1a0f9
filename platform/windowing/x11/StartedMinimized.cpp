/*
 * Sends the X server a resize of a still minimized window to the size it already has.
 */
#include "StartedMinimized.h"

#include <QWidget>
#include <QWindow>

#ifdef DAZUVUZ_HAVE_XCB
#include "XConnection.h"

#include <array>
#include <cstdint>

void SettleStartMinimizedRequest(QWidget* window) {
    xcb_connection_t* connection = QtXConnection();
    // winId() would create a native window for a widget without one, so the handle is checked
    // before.
    if (!connection || !window->windowHandle() || !window->isMinimized())
        return;
    const std::array<std::uint32_t, 2> size{static_cast<std::uint32_t>(window->width()),
                                            static_cast<std::uint32_t>(window->height())};
    // The values must follow the order of the mask's bits: width, then height.
    xcb_configure_window(connection, static_cast<xcb_window_t>(window->winId()),
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size.data());
}
#else
void SettleStartMinimizedRequest(QWidget*) {}
#endif
