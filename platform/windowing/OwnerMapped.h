#pragma once

class QWidget;

// A Wayland compositor built on wlroots (sway 1.8 and later) forgets the parent that a window
// names while that parent is not mapped yet: Qt names it when the child is shown, so a dialog
// shown right after its owner stood on its own there. sway then took the program's hand-on of
// the focus to that dialog for a move away from its full-screen owner, which it left full screen
// no more. Call after showing a window that dialogs will be shown over at once: on Wayland it
// waits, for up to a second, until the compositor has shown the window.
void WaitUntilMapped(QWidget* window);
