/*
 * Puts a window into sway's scratchpad, fetches it back or tells whether it is there, finding its
 * container anew in each call.
 */
#include "SwayScratchpad.h"

#include "SwayIpc.h"
#include "SwayWindow.h"

std::optional<bool> InSwayScratchpad(const QWidget& window) {
    const std::optional<SwayWindow> found = FindSwayWindow(window);
    if (!found)
        return std::nullopt;
    return found->inScratchpad;
}

bool MoveToSwayScratchpad(const QWidget& window) {
    return RunSwayCommandOnWindow(window, "move scratchpad");
}

// An unknown state counts as not hidden, so no command is sent.
bool ShowFromSwayScratchpad(const QWidget& window) {
    return InSwayScratchpad(window).value_or(false) && RunSwayCommandOnWindow(window, "scratchpad show");
}
