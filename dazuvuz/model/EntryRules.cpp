/*
 * Checks an entry before it is stored: single fields first, then the date as a whole, and
 * separately its name against the table. Nothing here changes the entry or talks to the user; the
 * caller acts on the answer.
 */
#include "EntryRules.h"

#include "DazuvuzTexts.h"

#include <cstring>

bool IsLeapYear(int year) {
    // 1996 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

namespace {
// Rejects only days 29 to 31, so the range checks must come first: day 40 or month 13 would pass
// here.
bool DayExistsInMonth(const DazuvuzEntry& entry) {
    const int month = entry.month;
    if (entry.day == 31 && (month == 2 || month == 4 || month == 6 || month == 9 || month == 11))
        return false;
    if (month == 2 && entry.day == 30)
        return false;
    if (month == 2 && entry.day == 29 && !IsLeapYear(entry.year))
        return false;
    return true;
}

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}
} // namespace

const char* FirstRuleBroken(const DazuvuzEntry& entry) {
    if (entry.name[0] == '\0')
        return kNoNameMessage;
    if (entry.text[0] == '\0')
        return kNoTextMessage;
    if (!InRange(entry.day, 1, 31))
        return kDayOutOfRangeMessage;
    if (!InRange(entry.month, 1, 12))
        return kMonthOutOfRangeMessage;
    if (!InRange(entry.year, 1996, 9999))
        return kYearOutOfRangeMessage;
    if (!InRange(entry.minute, 0, 59))
        return kMinuteOutOfRangeMessage;
    if (!InRange(entry.hour, 0, 23))
        return kHourOutOfRangeMessage;
    if (!InRange(entry.showDays, 0, 366))
        return kShowDaysOutOfRangeMessage;
    if (!InRange(entry.repeatMinutes, 0, 59))
        return kRepeatOutOfRangeMessage;
    if (!DayExistsInMonth(entry))
        return kDayNotInMonthMessage;
    return nullptr;
}

bool NameIsTaken(const DazuvuzTable& table, const DazuvuzEntry& entry, int skipIndex) {
    bool taken = false;
    for (int i = 0; i < table.count; ++i) {
        // Skipping the entry's own index lets an edit keep its name. Upper and lower case count as
        // different.
        if (i != skipIndex && std::strcmp(table.entries[i].name, entry.name) == 0)
            taken = true;
    }
    return taken;
}
