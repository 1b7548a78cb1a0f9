/*
 * Gets a fresh time from the X server and uses it to have a window activated. XServerTimeNow opens
 * a short-lived connection and provokes an event that carries the server's time; ActivateAsOf
 * writes such a time as the window's user time and then sends the activation request with the same
 * time. A time of 0 stands for failure in the first and for doing nothing in the second, so the
 * result of one can go straight into the other.
 */
#include "XActivation.h"

#include <QWidget>

#ifdef DAZUVUZ_HAVE_XCB
#include "XConnection.h"

#include <cstdlib>
#include <memory>

namespace {
// xcb hands out replies and events allocated with malloc, and the caller must free them.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

// The window that carries the user time of window: a window manager reads it from the window
// that _NET_WM_USER_TIME_WINDOW names, where there is one (Qt makes one where the window manager
// supports it).
xcb_window_t UserTimeWindowOf(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, window, XAtom(connection, "_NET_WM_USER_TIME_WINDOW"), XCB_ATOM_WINDOW, 0, 1);
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
        xcb_get_property_reply(connection, cookie, nullptr));
    // The length is in bytes, so one 32-bit window id gives 4. A property that is not set comes
    // back with format 0, and the window itself is used.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 4)
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    return window;
}
} // namespace

// The server stamps a property change with its time, seen here on a connection of our own.
std::uint32_t XServerTimeNow() {
    // Waiting for events on Qt's connection would take away events meant for Qt. xcb_connect
    // returns an object even when it fails, so the disconnect below runs in either case.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    std::uint32_t time = XCB_CURRENT_TIME;
    if (xcb_connection_has_error(connection) == 0) {
        const xcb_window_t window = xcb_generate_id(connection);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // The window is never mapped. Its event mask must be set before the property changes, or
        // no event would come.
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, XRootOf(connection), -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        // Appending nothing leaves the value as it is, yet the server still reports a change.
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                            nullptr);
        // Without the flush the requests could stay in the buffer and the wait below would never
        // end.
        xcb_flush(connection);
        // A broken connection ends the loop with a null event, and time stays 0.
        while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
            const std::unique_ptr<xcb_generic_event_t, FreeReply> owned(event);
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                time = reinterpret_cast<const xcb_property_notify_event_t*>(event)->time;
                break;
            }
        }
    }
    xcb_disconnect(connection);
    return time;
}

void ActivateAsOf(QWidget* window, std::uint32_t time) {
    xcb_connection_t* connection = QtXConnection();
    if (!connection || !window->windowHandle() || time == XCB_CURRENT_TIME)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // The user time goes first on the same connection, so it is in place when the window manager
    // gets the message.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, UserTimeWindowOf(connection, id),
                        XAtom(connection, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1, &time);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = XAtom(connection, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 1; // from an application
    message.data.data32[1] = time;
    xcb_send_event(connection, 0, XRootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}
#else
std::uint32_t XServerTimeNow() {
    return 0;
}
void ActivateAsOf(QWidget*, std::uint32_t) {}
#endif
