#pragma once
#include "ActivationRequest.h"

class QWidget;

// Makes a shown window the active one on behalf of a launch: with the launcher's xdg-activation
// token on Wayland; on X11 with the launch's time, which a window manager that prevents focus
// stealing compares with the user's last action in the window that has the focus.
void ActivateForLaunch(QWidget* window, const ActivationRequest& launch);

// Whether a launch can bring another program's window to the front: on Wayland only with the
// launcher's token, which a start from a terminal or a script does not have.
bool LaunchCanRaiseAnotherWindow(const ActivationRequest& launch);
