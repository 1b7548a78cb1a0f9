#pragma once

class QWidget;

// A window started minimized on X11 is mapped with the hidden state in _NET_WM_STATE, which
// asks the window manager to minimize it once it has placed it. mutter (48) keeps that request
// while a window it has placed is still being reparented into its frame, and carries it out at
// the window's next move or resize, which comes after the window has been restored: the
// restored window is minimized again at once (a second start or a due message brings up
// nothing). A resize to its own size while it is still minimized lets the window manager carry
// the request out then, when it changes nothing. Call before restoring a minimized window;
// nothing happens on other window systems.
void SettleStartMinimizedRequest(QWidget* window);
