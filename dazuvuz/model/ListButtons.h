#pragma once

// Which of the list buttons Edit, Copy, Delete and Clear all are enabled, and whether Add takes
// the focus. Add, the option boxes, Exit, Minimize and About are never disabled.
struct ListButtonStates {
    bool editEnabled = false;
    bool copyEnabled = false;
    bool deleteEnabled = false;
    bool clearAllEnabled = false;
    bool addTakesFocus = false;
};

// The buttons for a table of entryCount entries and a list with or without a selected line.
// Delete follows the selection alone: a selected line with an empty table still enables it.
ListButtonStates ListButtonsFor(int entryCount, bool hasSelection);
