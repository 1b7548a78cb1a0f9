/*
 * Finds a key's repeats by comparing the time of a press with that of the key's last release.
 */
#include "KeyRepeats.h"

#include <QKeyEvent>

bool KeyRepeats::IsWindowSystemRepeat(const QKeyEvent& key) {
    // LooksLikeRepeat must come first, as it also records the releases.
    return LooksLikeRepeat(key) && !sentKeys.WasSent(key);
}

bool KeyRepeats::LooksLikeRepeat(const QKeyEvent& key) {
    if (key.isAutoRepeat())
        return true;
    if (key.type() == QEvent::KeyRelease) {
        releasedAt.insert(key.key(), key.timestamp());
        return false;
    }
    const auto released = releasedAt.constFind(key.key());
    return released != releasedAt.cend() && released.value() == key.timestamp();
}
