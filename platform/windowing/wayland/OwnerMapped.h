#pragma once

class QWidget;

// A compositor built on wlroots forgets the parent that a window names while that parent is
// not mapped yet (sway 1.10; sway 1.7 kept it), and Qt names it as the child is shown: a dialog
// shown right after its owner stood alone there. When the program then handed the focus to that
// dialog, sway took it for a move away from the full-screen owner and ended its full screen.
// Call after showing a window that dialogs will be shown over at once: on Wayland it waits, for
// up to a second, until the compositor has shown the window.
void WaitUntilMapped(QWidget* window);

// GNOME Shell 50 gives the focus to a window only a moment after it has mapped it, and a modal
// dialog shown over the same owner in that moment lost the focus to it at once, and stood behind
// it: the progress dialog of Setup came in front of the question it asked at once. Call after
// showing a window over whose owner dialogs will be shown at once: on Wayland it waits, for up
// to a second in all, until the compositor has shown the window and has given it the focus.
void WaitUntilMappedAndActive(QWidget* window);
