#pragma once
#include <cstdint>

class QWidget;

// The X server's time now, or 0 where the program does not run on X11. Qt keeps the time of
// the last event the program saw, which for a program left alone (minimized until a message
// falls due, or asked by a second start) is long past, and a window manager that prevents focus
// stealing refuses an activation as of then.
std::uint32_t XServerTimeNow();

// Records the user's action in this window at time (time 0: nothing), and asks the window
// manager to activate the window as of that time.
void ActivateAsOf(QWidget* window, std::uint32_t time);
