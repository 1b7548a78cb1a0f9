#pragma once
#include <Qt>

// A dialog of the program's own (no owner) with a minimize box is the program's main window,
// with its own task-bar button: an ordinary top-level window, which every window manager lets
// the user minimize (GNOME's refuses to minimize a window of the dialog type). Any other dialog
// is a dialog for the window system.
bool ActsAsMainWindow(bool hasOwner, bool minimizable);

// The window type of a dialog's window, as ActsAsMainWindow says.
Qt::WindowType WindowTypeOfDialog(bool hasOwner, bool minimizable);
