#pragma once
#include "Clock.h"
#include "DazuvuzState.h"

#include <functional>

// The due check: one tick over the table, and what it needs of the main dialog.

// The main dialog's operations that the due check calls. show() blocks until the user has
// closed the display dialog; both may run nested ticks of the check.
struct DueCheckOperations {
    std::function<void(DazuvuzEntry&)> show;
    std::function<void()> save;
};

// One tick of the due check: nothing under a global error or while messages are off; else
// shows due entries (only while minimized), expires dated entries whose period is over (then
// saves), and re-arms shown entries, keeping state.lastDay as the day of the last every-day
// re-arm. Entries and their count are read afresh after every call, and flags change before
// every call, so nested ticks never handle an entry twice.
void CheckDueDazuvuzs(DazuvuzState& state, bool minimized, const Clock& clock,
                      const DueCheckOperations& operations);
