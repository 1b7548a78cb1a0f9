/*
 * Checks FirstRuleBroken, which returns the message for the first rule an entry breaks or nullptr
 * for a valid one, and NameIsTaken, which looks for a name in a table. The rule rows start from
 * the same valid entry, alter a field or two and name the exact text expected. Rows that break two
 * rules at once fix the order of the checks, so reordering the rules shows up here.
 */
#include "EntryRules.h"
#include "EntryMaker.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {
const char* kDay = "Day is out of range!\nDazuvuz has not been altered.";
const char* kMonthDay = "Day is out of range for selected month!\nDazuvuz has not been altered.";
const char* kYear = "Year is out of range!\nDazuvuz has not been altered.";
const char* kMinute = "Minute is out of range!\nDazuvuz has not been altered.";
} // namespace

TEST(ValidateEntry, RulesAndTheirOrder) {
    // The date a row sets, field by field; a field not given keeps the entry's.
    struct Date {
        // An unset optional differs from 0, which is a value a row may want to test.
        std::optional<int> day = std::nullopt;
        std::optional<int> month = std::nullopt;
        std::optional<int> year = std::nullopt;
    };
    // A row changes the entry through the function or through the date. Without an expected text
    // it stands for an accepted entry, as the leap days 29 Feb 2000 and 2024 do; 2100 is no leap
    // year, being divisible by 100 but not by 400.
    struct Row {
        const char* name;
        std::function<void(DazuvuzEntry&)> change = {};
        const char* expected = nullptr; // nullptr: accepted
        Date date = {};
    };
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
             // Both fields are one past their range, and the minute's message is expected: the
             // minute is checked before the hour.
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
        {.name = "29 Feb 2000", .date = {.day = 29, .month = 2, .year = 2000}},
        {.name = "29 Feb 2024", .date = {.day = 29, .month = 2, .year = 2024}},
        {.name = "29 Feb 1997", .expected = kMonthDay, .date = {.day = 29, .month = 2, .year = 1997}},
        {.name = "29 Feb 2100", .expected = kMonthDay, .date = {.day = 29, .month = 2, .year = 2100}},
        {.name = "30 Feb 2000", .expected = kMonthDay, .date = {.day = 30, .month = 2, .year = 2000}},
        {.name = "31 Apr", .expected = kMonthDay, .date = {.day = 31, .month = 4}},
        {.name = "31 Jun", .expected = kMonthDay, .date = {.day = 31, .month = 6}},
        {.name = "31 Sep", .expected = kMonthDay, .date = {.day = 31, .month = 9}},
        {.name = "31 Nov", .expected = kMonthDay, .date = {.day = 31, .month = 11}},
        {.name = "31 Jan", .date = {.day = 31, .month = 1}},
        {"every day with hidden day 0",
         [](DazuvuzEntry& e) {
             // Repeating every day does not excuse the day field; 0 is refused as it is for a
             // dated message.
             e.everyDay = 1;
             e.day = 0;
         },
         kDay},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh entry for each row, so no change leaks into the next one.
        DazuvuzEntry entry = MakeEntry("m");
        if (row.change)
            row.change(entry);
        // The date goes on after the change. A row that sets the day through its function, such as
        // "day 32", leaves the date empty, and value_or then hands back the 32 just set.
        entry.day = row.date.day.value_or(entry.day);
        entry.month = row.date.month.value_or(entry.month);
        entry.year = row.date.year.value_or(entry.year);
        const char* message = FirstRuleBroken(entry);
        // The message is a pointer that may be null, so acceptance is tested on the pointer and a
        // refusal on the characters.
        if (row.expected == nullptr)
            EXPECT_EQ(message, nullptr) << message;
        else
            EXPECT_STREQ(message, row.expected);
    }
}

TEST(NameIsTaken, ExactBytesAndSkippedIndex) {
    DazuvuzTable table;
    ASSERT_TRUE(table.Allocate());
    table.Append(MakeEntry("Dazuvuz 1"));
    table.Append(MakeEntry("Dazuvuz 2"));
    // The last argument is the index to leave out of the search; -1 leaves out none.
    EXPECT_TRUE(NameIsTaken(table, MakeEntry("Dazuvuz 2"), -1));
    EXPECT_FALSE(NameIsTaken(table, MakeEntry("dazuvuz 2"), -1));
    // "Dazuvuz 2" sits at index 1, so an entry being edited does not collide with itself, while
    // the name at index 0 still counts as taken.
    EXPECT_FALSE(NameIsTaken(table, MakeEntry("Dazuvuz 2"), 1));
    EXPECT_TRUE(NameIsTaken(table, MakeEntry("Dazuvuz 1"), 1));
}
