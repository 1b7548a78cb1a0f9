/*
 * Reaches the window manager past Qt, on Qt's own X connection: through properties on the window
 * and through a message to the root window. A request gives up quietly where there is no
 * connection or no native window, and ends with a flush, as xcb may otherwise keep it in its
 * buffer.
 */
#include "WindowManagerHints.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef DAZUVUZ_HAVE_XCB
#include "XConnection.h"

#include <cstdint>

namespace {
// The Motif hints that window managers read for a window's frame.
constexpr std::uint32_t kHintsFunctions = 1u << 0;
constexpr std::uint32_t kHintsDecorations = 1u << 1;
constexpr std::uint32_t kDecorationBorder = 1u << 1;
constexpr std::uint32_t kDecorationTitle = 1u << 3;

// ICCCM's WM_STATE value of a window shown normally.
constexpr std::uint32_t kNormalState = 1;
} // namespace

void RequestFixedTitledFrame(QWidget* window) {
    xcb_connection_t* connection = QtXConnection();
    if (!connection || !window->windowHandle())
        return;
    // This atom is both the property's name and its type. The value is five 32-bit words, the
    // first saying which of the next two count: flags 1 | 2 = 3, functions 0, decorations 2 | 8 =
    // 10.
    const xcb_atom_t hints = XAtom(connection, "_MOTIF_WM_HINTS");
    // Functions listed as none: no move, resize, minimize, maximize or close.
    const std::uint32_t value[5] = {kHintsFunctions | kHintsDecorations, 0,
                                    kDecorationBorder | kDecorationTitle, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), hints,
                        hints, 32, 5, value);
    xcb_flush(connection);
}

void RequestFixedTitledFrameOnceMapped(QWidget* window) {
    // Queued, so it runs from the event loop after the show event has been handled; with window as
    // the context, the call is dropped if the window is destroyed first.
    QMetaObject::invokeMethod(
        window, [window] { RequestFixedTitledFrame(window); }, Qt::QueuedConnection);
}

void SetExactWindowTitle(QWidget* window, const QByteArray& title) {
    xcb_connection_t* connection = QtXConnection();
    if (!connection || !window->windowHandle())
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const auto length = static_cast<std::uint32_t>(title.size());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, length,
                        title.constData());
    // Window managers that know _NET_WM_NAME prefer it to WM_NAME, so both must change. A length
    // of 0 leaves the property present but empty.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XAtom(connection, "_NET_WM_NAME"),
                        XAtom(connection, "UTF8_STRING"), 8, length, title.constData());
    xcb_flush(connection);
}

void RequestNormalState(QWidget* window) {
    xcb_connection_t* connection = QtXConnection();
    if (!connection || !window->windowHandle())
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = XAtom(connection, "WM_CHANGE_STATE");
    message.data.data32[0] = kNormalState;
    // The window manager listens on the root window with these masks; the window meant is named
    // inside the message.
    xcb_send_event(connection, 0, XRootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}
#else
void RequestFixedTitledFrame(QWidget*) {}
void SetExactWindowTitle(QWidget*, const QByteArray&) {}
void RequestNormalState(QWidget*) {}
#endif
