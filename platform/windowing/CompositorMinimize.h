#pragma once
#include <functional>
#include <optional>

class QWidget;

// Minimizing and restoring a window, as each window system allows it. Qt's own requests
// (showMinimized, showNormal) are taken as they are on X11 and on Wayland compositors that have
// a minimized state; what differs:
// - weston ignores a minimize request that comes before the window's first configure, so on
//   Wayland a window that is not mapped yet is shown and minimized once it is;
// - sway has no minimized state: there the window goes to sway's scratchpad and comes back
//   from it (SwayScratchpad). A dialog is never hidden instead: hiding ends its modal loop.
// Whether the user minimized the window is MinimizedState's, with what the compositor reports.

// Puts the window away as the window system allows. Where the request has to wait for the
// window to be mapped, it is made then only if stillWanted() says so.
void MinimizeWindow(QWidget* window, std::function<bool()> stillWanted);

// Shows the window normally, and brings it back from where the compositor put it away, where
// a program may do that.
void RestoreWindow(QWidget* window);

// Whether the compositor itself reports the window as put away, where it says so on request
// (sway's scratchpad); nothing where it does not.
std::optional<bool> PutAwayByCompositor(const QWidget& window);
