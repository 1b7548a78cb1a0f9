#pragma once

class QPoint;
class QWidget;

// A Wayland client cannot place its windows, and sway puts a new floating window in the middle
// of its workspace. Where a window must stand at a corner (a dialog at its position 0, 0 over a
// full-screen owner), the program asks sway itself, over its socket, once sway has mapped it.

// On sway, for a native Wayland client: asks sway to move window's whole frame to corner once
// the window is shown. Elsewhere it does nothing.
void PlaceOnSwayAt(QWidget* window, const QPoint& corner);
