#pragma once
#include <string>

// An xdg-activation token that the program asks of the Wayland compositor itself, on a
// connection of its own, for a window that must come to the front without a launcher's token
// (a second start from a terminal). The compositor decides what a token made without the
// user's input is worth: GNOME shows its "is ready" notice, KWin and sway mark the window as
// wanting attention. Nothing here activates a window: the token is handed to Qt, which asks
// for the activation with it on its own connection.

// Whether the compositor of this session offers xdg-activation at all; false off Wayland or
// when this build has no Wayland client library.
bool CompositorOffersActivation();

// A fresh token for the application appId; empty when the compositor has no xdg-activation or
// does not answer within a second.
std::string RequestActivationToken(const std::string& appId);
