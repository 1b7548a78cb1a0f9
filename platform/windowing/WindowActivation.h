#pragma once
#include "ActivationRequest.h"

class QWidget;

// Makes a shown window the active one on behalf of a launch: with the launcher's xdg-activation
// token on Wayland, or one the program asks of the compositor where the launch has none; on X11 with the
// launch's time, which a window manager that prevents focus stealing compares with the user's last action in
// the window that has the focus.
void ActivateForLaunch(QWidget* window, const ActivationRequest& launch);

// Makes a shown window the active one, as far as the window system lets a program do that by
// itself: on X11 as of the server's time now, on Wayland with a token only where a window of the
// program has the focus.
void ActivateWindow(QWidget* window);

// Makes a modal dialog that has just appeared over the program's window the active one, as a
// dialog of the front window is. On X11 as of the server's time now: Qt gives a new window the
// time of the last event the program saw, and a window manager that prevents focus stealing
// (mutter 48) leaves a new window without the focus when its time is older than the user's
// last action anywhere (a key still held down, say). On sway, which gives no focus to a window
// that opens over a full-screen one, the program hands its focus on to the dialog itself.
// Elsewhere the window system decides.
void ActivateAppearedModal(QWidget* dialog);

// Whether a launch can bring another program's window to the front: on Wayland only with the
// launcher's token (which a start from a terminal or a script does not have), or where the
// compositor offers xdg-activation, so the running copy can ask for a token of its own.
bool LaunchCanRaiseAnotherWindow(const ActivationRequest& launch);
