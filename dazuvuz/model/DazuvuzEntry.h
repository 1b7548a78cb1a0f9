#pragma once
#include "CTime.h"

#include <cstdint>

// One reminder message. A plain record of fixed size, copied by value; its default
// construction sets nothing. Character fields hold UTF-8 and end with a NUL byte.
struct DazuvuzEntry {
    static constexpr int nameSize = 200;
    static constexpr int textSize = 1000;

    char name[nameSize];
    char text[textSize];
    std::int32_t day;
    std::int32_t month;
    std::int32_t year;
    std::int32_t minute;
    std::int32_t hour;
    std::int32_t showDays;
    std::int32_t repeatMinutes;
    CTime lastShownTime;
    std::int32_t active;
    std::int32_t armed;
    std::int32_t everyDay;
    std::int32_t awaitingRepeat;
};

// Copies the whole record, a field added to it included; name and text only up to and
// including their NUL (the destination's bytes behind it keep what they held), and a text
// without a NUL is cut to its field's last byte.
void CopyEntry(DazuvuzEntry* destination, DazuvuzEntry source);
