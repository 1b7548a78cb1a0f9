#pragma once
#include <functional>

class QWindow;

// Qt's Wayland plugin (6.4) asks the compositor to activate the focus window whenever the focus
// moves within the program, with a token of the user's last input, and a compositor restores a
// minimized window it activates: the dialog that closes over the main dialog just before it is
// minimized again, or the minimized dialog losing its focus, brought it straight back. On
// Wayland this does the same, one turn of the event loop later, and not for a window that
// minimizedByUser names. Call once the application object exists.
void KeepMinimizedDialogsFromActivatingOnFocusChanges(std::function<bool(const QWindow*)> minimizedByUser);
