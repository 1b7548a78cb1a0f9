#pragma once
#include <string>

// On a Wayland session the programs run through XWayland unless the user chose a platform:
// Wayland cannot report or set a minimized window, and the reminder depends on both. When the
// X display cannot be opened (a session without XWayland, or one that refuses the connection),
// Qt falls back to the Wayland plugin instead of ending the program.
void PreferX11OnWayland();

// Where PreferX11OnWayland chose XWayland and Qt fell back to the Wayland plugin, says so once
// on standard error, with the reason, after the program file's name; nothing otherwise. Call
// once the application object exists.
void ReportPlatformFallback();

// The line that says it: display is the X display that was tried, reason why it was not used.
std::string PlatformFallbackMessage(const std::string& program, const std::string& display,
                                    const std::string& reason);
