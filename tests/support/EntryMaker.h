/*
 * Builds the entry that tests start from; with the defaults it falls on 1 March 2026 at 10:00, two
 * hours before the time a default FakeClock starts at.
 */
#pragma once
#include "DazuvuzEntry.h"
#include "FixedText.h"

#include <string>

// A valid dated entry, armed and active, to be adjusted by each test.
inline DazuvuzEntry MakeEntry(const std::string& name, int year = 2026, int month = 3, int day = 1,
                              int hour = 10, int minute = 0) {
    // The empty braces value-initialize the entry before the assignments.
    DazuvuzEntry entry{};
    CopyToFixed(entry.name, name);
    CopyToFixed(entry.text, "Text of " + name);
    entry.day = day;
    entry.month = month;
    entry.year = year;
    entry.hour = hour;
    entry.minute = minute;
    entry.showDays = 0;
    entry.repeatMinutes = 0;
    entry.lastShownTime = CTime(0);
    entry.active = 1;
    entry.armed = 1;
    entry.everyDay = 0;
    entry.awaitingRepeat = 0;
    return entry;
}
