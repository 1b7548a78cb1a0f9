#pragma once
// Only where the program is built with xcb (DAZUVUZ_HAVE_XCB).
#include <xcb/xcb.h>

// Qt's own connection to the X server, or nothing where the program does not run on X11.
xcb_connection_t* QtXConnection();

// The atom of this name on connection, made if the server has none yet (XCB_ATOM_NONE where it
// does not answer).
xcb_atom_t XAtom(xcb_connection_t* connection, const char* name);

// The root window of the connection's first screen.
xcb_window_t XRootOf(xcb_connection_t* connection);
