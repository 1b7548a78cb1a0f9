/*
 * Checks the exact wording of the sentence that describes an entry's schedule and of the line that
 * shows the clock. Both are compared as whole strings, blanks and full stops included.
 */
#include "ScheduleText.h"
#include "EntryMaker.h"

#include <gtest/gtest.h>

TEST(ScheduleSentence, Formats) {
    struct Row {
        const char* name;
        int everyDay, day, month, year, hour, minute, repeat;
        const char* expected;
    };
    // The repeat decides the second sentence: 0 leaves it out, 1 has a wording without a number,
    // and larger values are padded to two places, so 2 gives "every  2 minutes" and 59 "every 59
    // minutes".
    const Row rows[] = {
        {"dated, no repeat", 0, 3, 12, 1996, 7, 5, 0,
         "This message was supposed to be seen first on 03.12.1996 at 07:05."},
        {"dated, 1 Feb 1997", 0, 1, 2, 1997, 0, 0, 0,
         "This message was supposed to be seen first on 01.02.1997 at 00:00."},
        {"every day, repeat 1", 1, 3, 12, 1996, 7, 5, 1,
         "This message is supposed to be seen every day at 07:05. It will be repeated every minute."},
        {"repeat 2 pads with a blank", 1, 1, 1, 1996, 23, 59, 2,
         "This message is supposed to be seen every day at 23:59. It will be repeated every  2 minutes."},
        {"repeat 59", 0, 31, 12, 9999, 23, 59, 59,
         "This message was supposed to be seen first on 31.12.9999 at 23:59. It will be repeated every 59 "
         "minutes."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DazuvuzEntry entry = MakeEntry("x", row.year, row.month, row.day, row.hour, row.minute);
        entry.everyDay = row.everyDay;
        entry.repeatMinutes = row.repeat;
        EXPECT_EQ(ScheduleSentence(entry), row.expected);
    }
}

TEST(ClockLine, TwoDigitsEach) {
    // Only the last three of the six values appear: 14, 5, 9 becomes 14:05:09.
    EXPECT_EQ(ClockLine({2026, 1, 1, 14, 5, 9}), "Current Time: 14:05:09");
    EXPECT_EQ(ClockLine({2026, 1, 1, 0, 0, 0}), "Current Time: 00:00:00");
}
