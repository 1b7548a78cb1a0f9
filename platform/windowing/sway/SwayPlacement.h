#pragma once

class QPoint;
class QRect;
class QWidget;

// A Wayland client cannot place its windows, and sway puts a new floating window's client area,
// not its whole frame, in the middle of its workspace: the title bar stands above the middle by
// half its height. Where a window must stand at a corner (a dialog at its position 0, 0 over a
// full-screen owner) or be centred with its frame, the program asks sway itself, over its
// socket, once sway has mapped it, and until sway reports it there.

// On sway, for a native Wayland client: asks sway to move window's whole frame to corner once
// the window is shown. Elsewhere it does nothing.
void PlaceOnSwayAt(QWidget* window, const QPoint& corner);
// On sway, as PlaceOnSwayAt: centres window's whole frame, its size as sway reports it, on area.
void CentreOnSway(QWidget* window, const QRect& area);
