#pragma once
#include "SentKeyEvents.h"

#include <QHash>

class QKeyEvent;

// Tells the auto-repeated key presses that the window system made: those it marks as such, and
// a press that comes at the very moment its key was released, which is how a repeat arrives
// when the window system could not tell (X11 pairs them, and Qt sees the pair only if both have
// arrived). Either kind is a repeat only if the window system made it: key events that another
// program sends, as automation and assistive tools do, come at one moment (or marked as
// repeats) without any key being down, and each is a fresh press (SentKeyEvents).
class KeyRepeats {
public:
    // Follows a key event (press, release or shortcut override) and says whether it is such a
    // repeat.
    bool IsWindowSystemRepeat(const QKeyEvent& key);

private:
    bool LooksLikeRepeat(const QKeyEvent& key);

    SentKeyEvents sentKeys;
    QHash<int, quint64> releasedAt; // key code to the time of its last release
};
