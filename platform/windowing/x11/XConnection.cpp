/*
 * Lends the other X11 code Qt's connection and looks up atoms and the root window on whichever
 * connection it is given.
 */
#include "XConnection.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
} // namespace

xcb_connection_t* QtXConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t XAtom(xcb_connection_t* connection, const char* name) {
    // Nothing is cached: each call waits for the server's answer.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t XRootOf(xcb_connection_t* connection) {
    // Read from the data received on connecting, without asking the server; the connection must be
    // free of errors.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}
