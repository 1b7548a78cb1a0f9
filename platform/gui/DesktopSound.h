#pragma once

// Plays the desktop's warning sound from the freedesktop sound theme; false when no sound
// could be played (no sound theme, no sound server), so the caller can ring the bell instead.
bool PlayWarningSound();
