#pragma once

// On a Wayland session the programs run through XWayland unless the user chose a platform:
// Wayland cannot report or set a minimized window, and the reminder depends on both.
void PreferX11OnWayland();
