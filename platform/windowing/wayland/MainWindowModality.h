#pragma once

class QWindow;

// A program's main window runs in a modal loop of its own (the dialog's exec), but it is no
// dialog over another window. Qt 6.11's Wayland plugin tells the compositor that every modal
// window is a modal dialog (xdg_dialog_v1), also one without a parent, where Qt 6.4 and 6.8 did
// so only for a window with a parent: GNOME 50 then took the main dialog for a modal dialog and
// refused to minimize it, by its Minimize button or by the desktop. Called when the window is
// about to be shown (its show event, before Qt maps it): on Wayland the window is made
// non-modal for the window system, which leaves it an ordinary window there; the program's
// modal loop is the widget's and goes on. Nothing elsewhere.
void ShowAsOrdinaryWindow(QWindow* window);
