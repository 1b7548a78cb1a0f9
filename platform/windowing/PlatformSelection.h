#pragma once

// On a Wayland session the programs run through XWayland unless the user chose a platform:
// Wayland cannot report or set a minimized window, and the reminder depends on both. When the
// X display cannot be opened (a session without XWayland, or one that refuses the connection),
// Qt falls back to the Wayland plugin instead of ending the program.
void PreferX11OnWayland();
