#pragma once
#include <string>

// Hands Qt's Wayland plugin the xdg-activation token it activates the next window with, once:
// the launcher's, or where the launch has none, one the program asks of the compositor for its
// own application id. Without it the plugin would ask for one only on behalf of a window of ours
// that has the focus, which a window put away or behind another has not.
void HandActivationTokenToQt(const std::string& launcherToken);
