#pragma once
#include "Clock.h"
#include "DazuvuzTable.h"

#include <functional>

// The main dialog's operations that the due check calls. show() blocks until the user has
// closed the display dialog; both may run nested ticks of the check.
struct DueCheckOperations {
    std::function<void(DazuvuzEntry&)> show;
    std::function<void()> save;
};

// One tick of the due check: shows due entries (only while minimized), expires dated entries
// whose period is over (then saves), and re-arms shown entries. Entries and their count are
// read afresh after every call, and flags change before every call, so nested ticks never
// handle an entry twice.
void CheckDueDazuvuzs(DazuvuzTable& table, bool minimized, int messagesActivated, int globalError,
                      const Clock& clock, int& lastDay, const DueCheckOperations& operations);
