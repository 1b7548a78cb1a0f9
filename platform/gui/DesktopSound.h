#pragma once
#include <functional>

// Starts the desktop's warning sound from the freedesktop sound theme and returns without
// waiting for the sound system. When no sound can be played (no sound theme, no sound server,
// another user's cache folder) or the sound system has not started it within a second,
// `ringInstead` runs once on the GUI thread, so the caller can ring the display bell.
// One sound context serves the whole run, on a thread of its own: a slow or absent sound
// system never holds up the GUI thread.
void PlayWarningSound(std::function<void()> ringInstead);
