#pragma once

class QWidget;

// A window that covers the primary monitor beneath the program's dialogs (Setup's background):
// full screen, never taking the focus, its title empty.

// Shows window full screen on the primary monitor without activating it, and returns once the
// compositor shows it, for dialogs to come up over it at once. Full screen is asked for alone:
// KWin takes a window first given the screen's geometry as maximized as well, and then draws no
// dialog above it.
void ShowFullScreenOnPrimaryMonitor(QWidget* window);

// Gives the window an empty title once it is shown: Qt would show the program's name in place
// of an empty title. Call on its show event.
void ClearTitleOnceShown(QWidget* window);
