/*
 * Checks the rules an entry must meet before it is accepted, and the search for a name already in
 * use. FirstRuleBroken returns the message of the first rule that fails, or null when none does,
 * so both the wording and the order of the rules are pinned here. Each row alters a valid entry,
 * which ties the expected message to that change.
 */
#include "EntryRules.h"
#include "EntryMaker.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Used when the day fits no month at all, such as 0 or 32; the next message is for a day from 1 to
// 31 that the chosen month lacks, such as 31 April.
const char* kDay = "Day is out of range!\nDazuvuz has not been altered.";
const char* kMonthDay = "Day is out of range for selected month!\nDazuvuz has not been altered.";
const char* kYear = "Year is out of range!\nDazuvuz has not been altered.";
const char* kMinute = "Minute is out of range!\nDazuvuz has not been altered.";
} // namespace

TEST(ValidateEntry, RulesAndTheirOrder) {
    struct Row {
        const char* name;
        // Applied to a fresh entry that the first row shows to be valid unchanged.
        std::function<void(DazuvuzEntry&)> change;
        const char* expected; // nullptr: accepted
    };
    // The leap year rows cover the whole Gregorian rule: 2024 divides by 4 and has a 29 February,
    // 1997 does not; 2100 divides by 100 but not by 400 and has none, while 2000 divides by 400
    // and has one.
    const Row rows[] = {
        {"valid", [](DazuvuzEntry&) {}, nullptr},
        {"empty name", [](DazuvuzEntry& e) { e.name[0] = 0; },
         "No message name was specified!\nDazuvuz has not been altered."},
        {"empty text", [](DazuvuzEntry& e) { e.text[0] = 0; },
         "No message text was specified!\nDazuvuz has not been altered."},
        {"day 0", [](DazuvuzEntry& e) { e.day = 0; }, kDay},
        {"day 32", [](DazuvuzEntry& e) { e.day = 32; }, kDay},
        {"month 13", [](DazuvuzEntry& e) { e.month = 13; },
         "Month is out of range!\nDazuvuz has not been altered."},
        {"year 1995", [](DazuvuzEntry& e) { e.year = 1995; }, kYear},
        {"year 9999", [](DazuvuzEntry& e) { e.year = 9999; }, nullptr},
        {"year 10000", [](DazuvuzEntry& e) { e.year = 10000; }, kYear},
        {"minute 59", [](DazuvuzEntry& e) { e.minute = 59; }, nullptr},
        {"minute -5", [](DazuvuzEntry& e) { e.minute = -5; }, kMinute},
        {"minute 60 and hour 24",
         [](DazuvuzEntry& e) {
             // Both values are out of range, and the minute message is expected, so the minute has
             // to be tested before the hour.
             e.minute = 60;
             e.hour = 24;
         },
         kMinute},
        {"hour 24", [](DazuvuzEntry& e) { e.hour = 24; },
         "Hour is out of range!\nDazuvuz has not been altered."},
        {"show days 366", [](DazuvuzEntry& e) { e.showDays = 366; }, nullptr},
        {"show days 367", [](DazuvuzEntry& e) { e.showDays = 367; },
         "Time of message showing is out of range!\nDazuvuz has not been altered."},
        {"repeat 59", [](DazuvuzEntry& e) { e.repeatMinutes = 59; }, nullptr},
        {"repeat 60", [](DazuvuzEntry& e) { e.repeatMinutes = 60; },
         "Distance of time between two messages is out of range!\nDazuvuz has not been altered."},
        {"29 Feb 2000",
         [](DazuvuzEntry& e) {
             e.day = 29;
             e.month = 2;
             e.year = 2000;
         },
         nullptr},
        {"29 Feb 2024",
         [](DazuvuzEntry& e) {
             e.day = 29;
             e.month = 2;
             e.year = 2024;
         },
         nullptr},
        {"29 Feb 1997",
         [](DazuvuzEntry& e) {
             e.day = 29;
             e.month = 2;
             e.year = 1997;
         },
         kMonthDay},
        {"29 Feb 2100",
         [](DazuvuzEntry& e) {
             e.day = 29;
             e.month = 2;
             e.year = 2100;
         },
         kMonthDay},
        {"30 Feb 2000",
         [](DazuvuzEntry& e) {
             e.day = 30;
             e.month = 2;
             e.year = 2000;
         },
         kMonthDay},
        {"31 Apr",
         [](DazuvuzEntry& e) {
             e.day = 31;
             e.month = 4;
         },
         kMonthDay},
        {"31 Jun",
         [](DazuvuzEntry& e) {
             e.day = 31;
             e.month = 6;
         },
         kMonthDay},
        {"31 Sep",
         [](DazuvuzEntry& e) {
             e.day = 31;
             e.month = 9;
         },
         kMonthDay},
        {"31 Nov",
         [](DazuvuzEntry& e) {
             e.day = 31;
             e.month = 11;
         },
         kMonthDay},
        {"31 Jan",
         [](DazuvuzEntry& e) {
             e.day = 31;
             e.month = 1;
         },
         nullptr},
        {"every day with hidden day 0",
         [](DazuvuzEntry& e) {
             // An every-day entry is not excused from the date rules: day 0 is still refused.
             e.everyDay = 1;
             e.day = 0;
         },
         kDay},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DazuvuzEntry entry = MakeEntry("m");
        row.change(entry);
        const char* message = FirstRuleBroken(entry);
        // Acceptance is a null pointer, not an empty string, so it is tested apart; if a message
        // comes back anyway, it is printed with the failure.
        if (row.expected == nullptr)
            EXPECT_EQ(message, nullptr) << message;
        else
            EXPECT_STREQ(message, row.expected);
    }
}

// The last argument is the index of an entry to leave out, and -1 leaves out none. Skipping index
// 1 lets "Dazuvuz 2" keep its own name, while "Dazuvuz 1" still clashes with index 0. Case counts,
// so "dazuvuz 2" is free.
TEST(NameIsTaken, ExactBytesAndSkippedIndex) {
    DazuvuzTable table;
    ASSERT_TRUE(table.Allocate());
    table.Append(MakeEntry("Dazuvuz 1"));
    table.Append(MakeEntry("Dazuvuz 2"));
    EXPECT_TRUE(NameIsTaken(table, MakeEntry("Dazuvuz 2"), -1));
    EXPECT_FALSE(NameIsTaken(table, MakeEntry("dazuvuz 2"), -1));
    EXPECT_FALSE(NameIsTaken(table, MakeEntry("Dazuvuz 2"), 1));
    EXPECT_TRUE(NameIsTaken(table, MakeEntry("Dazuvuz 1"), 1));
}
