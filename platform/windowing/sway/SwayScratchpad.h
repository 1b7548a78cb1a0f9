#pragma once
#include <optional>

class QWidget;

// sway has no minimized state: a window is put away in its scratchpad, and brought back with
// "scratchpad show". Where the session names a sway socket, the program asks sway (SwayIpc) to
// put its window there, to bring it back, and whether it is there: a window in the scratchpad
// counts as minimized, whoever put it there.

// Whether the shown window titled as window is hidden in the scratchpad; nothing when sway
// cannot be asked or does not know the window.
std::optional<bool> InSwayScratchpad(const QWidget& window);

// Puts the window into the scratchpad, or brings it back from there; false when sway could not
// be asked or refused.
bool MoveToSwayScratchpad(const QWidget& window);
bool ShowFromSwayScratchpad(const QWidget& window);
