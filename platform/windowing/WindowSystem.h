#pragma once

// What the program's code asks of the window system it runs on, asked here once: the rest of
// platform/windowing decides by these, and nothing above it asks at all.

// Qt's Wayland plugins ("wayland", "wayland-egl"), whichever compositor answers.
bool OnWayland();

// Qt's xcb plugin: an X server, or XWayland.
bool OnX11();

// A Wayland client of sway: the session names a sway socket (SWAYSOCK) to ask.
bool OnSway();
