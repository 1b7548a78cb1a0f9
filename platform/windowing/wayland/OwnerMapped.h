#pragma once

class QWidget;

// A compositor built on wlroots forgets the parent that a window names while that parent is
// not mapped yet (sway 1.10; sway 1.7 kept it), and Qt names it as the child is shown: a dialog
// shown right after its owner stood alone there. When the program then handed the focus to that
// dialog, sway took it for a move away from the full-screen owner and ended its full screen.
// Call after showing a window that dialogs will be shown over at once: on Wayland it waits, for
// up to a second, until the compositor has shown the window.
void WaitUntilMapped(QWidget* window);
