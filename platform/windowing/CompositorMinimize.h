#pragma once
#include <functional>

class QWidget;

// Minimizing a window, as each window system allows it. Qt's own request (showMinimized) is
// taken as it is on X11 and on Wayland compositors that have a minimized state; what differs:
// - weston ignores a minimize request that comes before the window's first configure, so on
//   Wayland a window that is not mapped yet is shown and minimized once it is;
// - a compositor without a minimized state (sway: windows are tiled or floating, and put away
//   in the scratchpad) ignores the request, so there the program hides the window itself and
//   the user sees it go away. It comes back when the program shows it.
// It does not track whether the window is minimized: MinimizedState does.

// Whether the compositor this program runs on has a minimized state, from what the session
// says about it (the sway socket, the current desktop's names).
bool CompositorCanMinimize(const char* swaySocket, const char* currentDesktop);
// The same for this program's session; always true off Wayland.
bool WindowSystemCanMinimize();

// Puts the window away as the window system allows. Where the request has to wait for the
// window to be mapped, it is made then only if stillWanted() says so.
void MinimizeWindow(QWidget* window, std::function<bool()> stillWanted);
