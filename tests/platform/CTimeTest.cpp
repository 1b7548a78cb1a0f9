/*
 * Checks time spans and the conversion between local calendar fields and seconds since 1970, in
 * both directions. The same fields stand for other seconds in another zone, so a test that builds
 * a time from fields first puts a TimeZoneGuard in place and keeps it for the conversions that
 * follow. The span test works on plain seconds and needs no zone.
 */
#include "CTime.h"
#include "TimeZoneGuard.h"

#include <gtest/gtest.h>

#include <limits>

TEST(CTimeSpan, ComponentsTruncateTowardZero) {
    struct Row {
        const char* name;
        std::int64_t seconds;
        std::int64_t days, hours, minutes;
    };
    const Row rows[] = {
        {"minus 60 s", -60, 0, 0, -1},
        {"minus 55 s", -55, 0, 0, 0},
        {"minus 1 s", -1, 0, 0, 0},
        {"minus 12 h", -12 * 3600, 0, -12, 0},
        {"70 min", 70 * 60, 0, 1, 10},
        {"3 days 2 h 5 min", 3 * 86400 + 2 * 3600 + 5 * 60 + 7, 3, 2, 5},
        {"minus 1 day 1 min", -(86400 + 60), -1, 0, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CTimeSpan span(row.seconds);
        // Each part is what the larger parts leave over, with the sign kept: -86460 s gives -1
        // day, and the remaining -60 s give 0 hours and -1 minute. Rounding down instead would
        // turn -55 s into -1 minute.
        EXPECT_EQ(span.GetDays(), row.days);
        EXPECT_EQ(span.GetHours(), row.hours);
        EXPECT_EQ(span.GetMinutes(), row.minutes);
    }
}

TEST(CTime, LocalFieldsRoundTrip) {
    TimeZoneGuard zone("Europe/Berlin");
    const CTime time(1996, 12, 3, 7, 5, 9);
    const LocalDateTime local = time.GetLocal();
    EXPECT_EQ(local.year, 1996);
    EXPECT_EQ(local.month, 12);
    EXPECT_EQ(local.day, 3);
    EXPECT_EQ(local.hour, 7);
    EXPECT_EQ(local.minute, 5);
    EXPECT_EQ(local.second, 9);
}

TEST(CTime, Year9999IsRepresented) {
    TimeZoneGuard zone("Europe/Berlin");
    const CTime last(9999, 12, 31, 23, 59, 0);
    // 23:59 in Berlin is 22:59 UTC, or 253402297140 s, just above this bound and far beyond what
    // 32 bits hold.
    EXPECT_GT(last.GetTime(), std::int64_t{253402200000});
    EXPECT_EQ(last.GetLocal().year, 9999);
    EXPECT_EQ((last - CTime(9999, 12, 30, 23, 59, 0)).GetDays(), 1);
}

TEST(CTime, DaylightSavingDayIsTwentyThreeHours) {
    TimeZoneGuard zone("Europe/Berlin");
    // Clocks go forward at 02:00 on 29 March 2026: the local day is an hour short.
    const CTimeSpan spring = CTime(2026, 3, 30, 0, 0, 0) - CTime(2026, 3, 29, 0, 0, 0);
    EXPECT_EQ(spring.GetTotalSeconds(), 23 * 3600);
    // Noon comes only 11 hours after midnight on this day, yet it must read as 12.
    EXPECT_EQ(CTime(2026, 3, 29, 12, 0, 0).GetLocal().hour, 12);
    const CTimeSpan autumn = CTime(2026, 10, 26, 0, 0, 0) - CTime(2026, 10, 25, 0, 0, 0);
    EXPECT_EQ(autumn.GetTotalSeconds(), 25 * 3600);
}

TEST(CTime, RememberedConversionsFollowAChangeOfZone) {
    std::int64_t berlin = 0;
    {
        TimeZoneGuard zone("Europe/Berlin");
        berlin = CTime(2026, 7, 1, 12, 0, 0).GetTime();
        EXPECT_EQ(CTime(2026, 7, 1, 12, 0, 0).GetTime(), berlin);
        EXPECT_EQ(CTime(berlin).GetLocal().hour, 12);
    }
    TimeZoneGuard zone("UTC");
    // Noon in Berlin's summer is 10:00 UTC, so noon UTC lies 7200 s later. A result kept from the
    // block above would give berlin again.
    EXPECT_EQ(CTime(2026, 7, 1, 12, 0, 0).GetTime(), berlin + 2 * 3600);
    EXPECT_EQ(CTime(berlin).GetLocal().hour, 10);
}

// A store may hold any 32-bit number in a date field; converting it must not overflow.
TEST(CTime, FieldsAtTheEndsOfTheIntRangeConvertInOrder) {
    const TimeZoneGuard zone("UTC");
    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    EXPECT_LT(CTime(lowest, lowest, 1, 0, 0, 0).GetTime(), CTime(1970, 1, 1, 0, 0, 0).GetTime());
    EXPECT_GT(CTime(highest, 1, 1, 0, 0, 0).GetTime(), CTime(9999, 12, 31, 23, 59, 0).GetTime());
    EXPECT_EQ(CTime(2026, 13, 1, 0, 0, 0).GetTime(), CTime(2027, 1, 1, 0, 0, 0).GetTime()) << "normalised";
}
