#pragma once
#include <QByteArray>

class QWidget;

// What Qt's window flags cannot ask of an X11 window manager. Each call acts on a window that
// is shown and does nothing on other window systems or offscreen.

// A title bar and a border, and nothing to minimize, maximize, close or move the window with.
void RequestFixedTitledFrame(QWidget* window);
// The same, asked once the window is mapped, when a window manager reads it. Call on the
// window's show event.
void RequestFixedTitledFrameOnceMapped(QWidget* window);

// The window's title exactly as given, also "": Qt would put the program's name in place of an
// empty title.
void SetExactWindowTitle(QWidget* window, const QByteArray& title);

// Asks for the window's return from minimized with ICCCM's change-state request for the normal
// state, as a task bar may. openbox takes the map request by which Qt restores a window as an
// activation of the window's modal dialog, where one is open, and leaves the window itself
// minimized; it does take this request. The other window managers restore on the map request
// and ignore this one.
void RequestNormalState(QWidget* window);
