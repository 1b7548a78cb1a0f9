/*
 * Derives the button states from its two arguments alone; Add takes the focus whenever Edit and
 * Copy are disabled.
 */
#include "ListButtons.h"

ListButtonStates ListButtonsFor(int entryCount, bool hasSelection) {
    const bool hasEntries = entryCount != 0;
    ListButtonStates states;
    states.clearAllEnabled = hasEntries;
    states.editEnabled = hasEntries && hasSelection;
    states.copyEnabled = hasEntries && hasSelection;
    states.deleteEnabled = hasSelection;
    states.addTakesFocus = !hasEntries || !hasSelection;
    return states;
}
