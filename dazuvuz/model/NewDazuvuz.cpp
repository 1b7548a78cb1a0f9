/*
 * Builds a starting entry from a number and the current time; its date, time and period already
 * pass the range rules, 1996 being the earliest year they accept.
 */
#include "NewDazuvuz.h"

#include "DazuvuzTexts.h"
#include "FixedText.h"

DazuvuzEntry NewDazuvuz(int number, CTime now) {
    DazuvuzEntry entry;
    CopyToFixed(entry.name, ProposedName(number));
    CopyToFixed(entry.text, NewDazuvuzText(number));
    entry.day = 1;
    entry.month = 1;
    entry.year = 1996;
    entry.hour = 0;
    entry.minute = 0;
    entry.showDays = 0;
    entry.repeatMinutes = 0;
    entry.active = 1;
    entry.everyDay = 0;
    entry.armed = 1;
    entry.awaitingRepeat = 0;
    entry.lastShownTime = now;
    return entry;
}
