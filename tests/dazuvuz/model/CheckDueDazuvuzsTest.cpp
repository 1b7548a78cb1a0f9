/*
 * Runs CheckDueDazuvuzs against a fake clock and checks which entries it shows, when it asks for a
 * save, and how it leaves the active and armed flags and lastDay. Harness owns the state and
 * records what the two callbacks receive. A test adds entries, sets lastDay and the clock, then
 * calls Tick, which runs one pass of the check. The single-tick table pins the boundaries of the
 * rules, and the later tests cover repeats, a clock that moves during a showing, nested ticks and
 * a whole simulated year.
 */
#include "CheckDueDazuvuzs.h"
#include "EntryMaker.h"
#include "FakeClock.h"
#include "TimeZoneGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {
// table and lastDay are references into state, so state has to be declared before them. A copied
// Harness would still refer to the state of the one it was copied from, so tests build theirs in
// place.
struct Harness {
    DazuvuzState state;
    DazuvuzTable& table = state.table;
    int& lastDay = state.lastDay;
    FakeClock clock;
    std::vector<std::string> shown;
    // Holds lastShownTime as it stood when the show callback ran. The times are right only if the
    // check stamps an entry before it shows it.
    std::vector<CTime> shownAt;
    int saves = 0;
    // Runs inside the show callback, after the showing has been recorded, so a test can move the
    // clock or tick again while a message counts as open. It may stay empty; Tick tests for that,
    // because calling an empty std::function throws.
    std::function<void(DazuvuzEntry&)> whileShowing;

    // EXPECT reports a failed allocation but lets the test run on.
    Harness() { EXPECT_TRUE(table.Allocate()); }

    // Append arms whatever it stores, so the wanted armed value is written back afterwards;
    // without that, an entry made by Waiting would start out armed. There must be room in the
    // table: when it is full, Append adds nothing and the last slot belongs to an older entry. The
    // returned reference points into the table, so changes made through it are seen by the next
    // Tick.
    DazuvuzEntry& Add(const DazuvuzEntry& entry) {
        DazuvuzEntry copy = entry;
        const int armed = entry.armed;
        table.Append(copy);
        table.entries[table.count - 1].armed = armed; // keep the state the test asked for
        return table.entries[table.count - 1];
    }

    // Overwrites messagesActivated and globalError in the state on each call, so a nested Tick
    // with default arguments sets them back to 1 and 0. The clock is left alone; the caller sets
    // it first.
    void Tick(bool minimized, int activated = 1, int globalError = 0) {
        DueCheckOperations operations{[this](DazuvuzEntry& entry) {
                                          shown.push_back(entry.name);
                                          shownAt.push_back(entry.lastShownTime);
                                          if (whileShowing)
                                              whileShowing(entry);
                                      },
                                      [this] { ++saves; }};
        state.messagesActivated = activated;
        state.globalError = globalError;
        CheckDueDazuvuzs(state, minimized, clock, operations);
    }
};

// Puts an entry into the state that follows a showing: disarmed and waiting to be armed again. The
// parameter is a copy, so the caller's entry stays as it was.
DazuvuzEntry Waiting(DazuvuzEntry entry, CTime lastShown) {
    entry.armed = 0;
    entry.awaitingRepeat = 1;
    entry.lastShownTime = lastShown;
    return entry;
}

// The entry keeps its date, but the rows below expect only its time of day to count: one dated 20
// April 17:30 is shown on 1 March at 17:30.
DazuvuzEntry EveryDay(DazuvuzEntry entry) {
    entry.everyDay = 1;
    return entry;
}

class DueCheck : public ::testing::Test {
protected:
    // CTime values are built from local calendar fields and split again by GetLocal, so day
    // changes and the clock changes in spring and autumn depend on the zone. Pinning it gives the
    // same results on a machine set to another zone.
    TimeZoneGuard zone{"Europe/Berlin"};
};
} // namespace

TEST_F(DueCheck, SingleTickCases) {
    // Each row states what it is about; the rest is a minimized, activated window on the
    // first of the month with no error.
    struct Row {
        const char* name;
        std::vector<DazuvuzEntry> entries;
        CTime now;
        bool minimized = true;
        int activated = 1;
        int globalError = 0;
        // Where this equals the day of month in now, no day change is in play. The deactivated and
        // global error rows use 2 March with lastDay 1 on purpose: a waiting every-day entry would
        // be ready for re-arming, yet must stay disarmed.
        int lastDayBefore = 1;
        std::vector<std::string> expectShown = {};
        int expectSaves = 0;
        // Looked up with at(), which throws for an unknown name, so each entry of a row has to be
        // listed here under a name of its own.
        std::map<std::string, std::pair<int, int>> expectActiveArmed; // name: {active, armed}
        int expectLastDay = 1;
    };
    const CTime tenOClock(2026, 3, 1, 10, 0, 0);
    // Last shown at 10:00 with a repeat of 5 minutes. At 10:06 the same day 6 minutes have passed;
    // at 07:06 two days later it is 1 day, 21 hours and 6 minutes, whose minutes component is
    // again 6. Both are enough to re-arm it.
    const auto repeating = [&] {
        auto e = Waiting(MakeEntry("rep"), tenOClock);
        e.repeatMinutes = 5;
        return e;
    };
    const auto forDays = [](DazuvuzEntry e, int days) {
        e.showDays = days;
        return e;
    };
    const auto inactive = [](DazuvuzEntry e) {
        e.active = 0;
        return e;
    };
    // The period ends showDays + 1 full days after the start. With showDays 2 from 1 March 12:00,
    // 4 March 11:59 is 2 days and 23:59 hours later, so the entry is still due; at 12:00 three
    // days are full and it expires. With showDays 0 the day of the month must match first: at 2
    // March 00:30 an entry of 1 March is passed over but stays active, while one of 1 February
    // expires on 1 March, when the day matches again. Expiry is the one case here that asks for a
    // save.
    const Row rows[] = {
        {.name = "not minimized: nothing shown, waiting entry re-armed",
         .entries = {MakeEntry("due"), repeating()},
         .now = CTime(2026, 3, 1, 10, 6, 0),
         .minimized = false,
         .expectActiveArmed = {{"due", {1, 1}}, {"rep", {1, 1}}}},
        {.name = "deactivated: nothing at all",
         .entries = {MakeEntry("due"), EveryDay(Waiting(MakeEntry("ed"), tenOClock))},
         .now = CTime(2026, 3, 2, 10, 6, 0),
         .activated = 0,
         .expectActiveArmed = {{"due", {1, 1}}, {"ed", {1, 0}}}},
        {.name = "global error: nothing at all",
         .entries = {MakeEntry("due"), EveryDay(Waiting(MakeEntry("ed"), tenOClock))},
         .now = CTime(2026, 3, 2, 10, 6, 0),
         .globalError = 1,
         .expectActiveArmed = {{"due", {1, 1}}, {"ed", {1, 0}}}},
        {.name = "09:59:00 is 60 s early: not due",
         .entries = {MakeEntry("m")},
         .now = CTime(2026, 3, 1, 9, 59, 0),
         .expectActiveArmed = {{"m", {1, 1}}}},
        {.name = "09:59:05 is 55 s early: due",
         .entries = {MakeEntry("m")},
         .now = CTime(2026, 3, 1, 9, 59, 5),
         .expectShown = {"m"},
         .expectActiveArmed = {{"m", {1, 0}}}},
        {.name = "showDays 1, starting tomorrow 08:00: neither due nor expired",
         .entries = {forDays(MakeEntry("m", 2026, 3, 2, 8, 0), 1)},
         .now = CTime(2026, 3, 1, 20, 0, 0),
         .expectActiveArmed = {{"m", {1, 1}}}},
        {.name = "showDays 1, starting tomorrow at this time: a whole day ahead, not due",
         .entries = {forDays(MakeEntry("m", 2026, 3, 2, 10, 30), 1)},
         .now = CTime(2026, 3, 1, 10, 30, 0),
         .expectActiveArmed = {{"m", {1, 1}}}},
        {.name = "showDays 0, starting tomorrow: skipped by day of month",
         .entries = {MakeEntry("m", 2026, 3, 2, 8, 0)},
         .now = CTime(2026, 3, 1, 20, 0, 0),
         .expectActiveArmed = {{"m", {1, 1}}}},
        {.name = "showDays 0 from 1 March 23:00, at 2 March 00:30: its day is over, not shown",
         .entries = {MakeEntry("m", 2026, 3, 1, 23, 0)},
         .now = CTime(2026, 3, 2, 0, 30, 0),
         .expectActiveArmed = {{"m", {1, 1}}}},
        {.name = "showDays 2 from 1 March 12:00: still due 4 March 11:59",
         .entries = {forDays(MakeEntry("m", 2026, 3, 1, 12, 0), 2)},
         .now = CTime(2026, 3, 4, 11, 59, 0),
         .lastDayBefore = 4,
         .expectShown = {"m"},
         .expectActiveArmed = {{"m", {1, 0}}},
         .expectLastDay = 4},
        {.name = "showDays 2 from 1 March 12:00: expired 4 March 12:00, table saved",
         .entries = {forDays(MakeEntry("m", 2026, 3, 1, 12, 0), 2)},
         .now = CTime(2026, 3, 4, 12, 0, 0),
         .lastDayBefore = 4,
         .expectSaves = 1,
         .expectActiveArmed = {{"m", {0, 0}}},
         .expectLastDay = 4},
        {.name = "showDays 0 still armed a month later on the same day: expired",
         .entries = {MakeEntry("m", 2026, 2, 1, 9, 0)},
         .now = CTime(2026, 3, 1, 9, 30, 0),
         .expectSaves = 1,
         .expectActiveArmed = {{"m", {0, 0}}}},
        {.name = "every-day entry dated next month is shown today from its time",
         .entries = {EveryDay(MakeEntry("m", 2026, 4, 20, 17, 30))},
         .now = CTime(2026, 3, 1, 17, 30, 0),
         .expectShown = {"m"},
         .expectActiveArmed = {{"m", {1, 0}}}},
        {.name = "every-day entry before its time is not due",
         .entries = {EveryDay(MakeEntry("m", 2026, 4, 20, 17, 30))},
         .now = CTime(2026, 3, 1, 17, 29, 59),
         .expectActiveArmed = {{"m", {1, 1}}}},
        {.name = "every-day entry two whole hours ahead is not due",
         .entries = {EveryDay(MakeEntry("m", 2026, 3, 1, 12, 30))},
         .now = CTime(2026, 3, 1, 10, 30, 0),
         .expectActiveArmed = {{"m", {1, 1}}}},
        {.name = "every-day entry dated next month, an hour after its time: due",
         .entries = {EveryDay(MakeEntry("m", 2026, 4, 20, 17, 30))},
         .now = CTime(2026, 3, 1, 18, 30, 0),
         .expectShown = {"m"},
         .expectActiveArmed = {{"m", {1, 0}}}},
        {.name = "inactive every-day entry is skipped",
         .entries = {inactive(EveryDay(MakeEntry("m")))},
         .now = CTime(2026, 3, 1, 12, 0, 0),
         .expectActiveArmed = {{"m", {0, 1}}}},
        {.name = "two every-day entries shown yesterday are re-armed at the day change",
         .entries = {EveryDay(Waiting(MakeEntry("a"), CTime(2026, 2, 28, 10, 0, 0))),
                     EveryDay(Waiting(MakeEntry("b", 2026, 3, 1, 23, 0), CTime(2026, 2, 28, 23, 0, 0)))},
         .now = CTime(2026, 3, 1, 0, 0, 5),
         .minimized = false,
         .lastDayBefore = 28,
         .expectActiveArmed = {{"a", {1, 1}}, {"b", {1, 1}}}},
        {.name = "first showing on a day unlike lastDay is re-armed in the same tick",
         .entries = {EveryDay(MakeEntry("m", 2026, 3, 1, 8, 0))},
         .now = CTime(2026, 3, 3, 9, 0, 0),
         .expectShown = {"m"},
         .expectActiveArmed = {{"m", {1, 1}}},
         .expectLastDay = 3},
        {.name = "a new day alone does not move lastDay: only an every-day re-arm does",
         .entries = {EveryDay(MakeEntry("m", 2026, 3, 1, 8, 0)), repeating()},
         .now = CTime(2026, 3, 3, 7, 6, 0),
         .expectActiveArmed = {{"m", {1, 1}}, {"rep", {1, 1}}},
         .expectLastDay = 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new harness for each row keeps flags, recorded showings and the save count from
        // leaking into the next one.
        Harness harness;
        for (const DazuvuzEntry& entry : row.entries)
            harness.Add(entry);
        harness.clock.Set(row.now);
        harness.lastDay = row.lastDayBefore;
        harness.Tick(row.minimized, row.activated, row.globalError);
        EXPECT_EQ(harness.shown, row.expectShown);
        EXPECT_EQ(harness.saves, row.expectSaves);
        for (int i = 0; i < harness.table.count; ++i) {
            const DazuvuzEntry& entry = harness.table.entries[i];
            const auto expected = row.expectActiveArmed.at(entry.name);
            EXPECT_EQ(entry.active, expected.first) << entry.name;
            EXPECT_EQ(entry.armed, expected.second) << entry.name;
        }
        EXPECT_EQ(harness.lastDay, row.expectLastDay);
    }
}

// With a repeat of 15 minutes, 11:15 is 75 minutes after the showing; its minutes component is 15,
// so the entry is re-armed. Comparing total minutes would already have re-armed it at 11:10.
TEST_F(DueCheck, RepeatCountsOnlyTheMinutesComponent) {
    Harness harness;
    DazuvuzEntry& entry = harness.Add(Waiting(MakeEntry("m"), CTime(2026, 3, 1, 10, 0, 0)));
    entry.repeatMinutes = 15;
    harness.lastDay = 1;
    // Messages were off from 10:05 to 11:10: 70 minutes give a minutes component of 10.
    harness.clock.Set(CTime(2026, 3, 1, 11, 10, 0));
    // The window is not minimized, so a re-armed entry is not shown at once, which would disarm it
    // again before the check below.
    harness.Tick(false);
    EXPECT_EQ(entry.armed, 0);
    harness.clock.Set(CTime(2026, 3, 1, 11, 15, 0));
    harness.Tick(false);
    EXPECT_EQ(entry.armed, 1);
    EXPECT_EQ(entry.awaitingRepeat, 0);
}

// The stamps come out as 10:00:00, 10:00:30 and 10:01:00. Reading the clock once for the whole
// tick would give three equal times and fail.
TEST_F(DueCheck, ThreeDueEntriesAreShownInTableOrderEachWithItsOwnTime) {
    Harness harness;
    for (const char* name : {"first", "second", "third"})
        harness.Add(MakeEntry(name));
    harness.lastDay = 1;
    harness.clock.Set(CTime(2026, 3, 1, 10, 0, 0));
    harness.whileShowing = [&](DazuvuzEntry&) { harness.clock.Advance(30); }; // the user reads for 30 s
    harness.Tick(true);
    EXPECT_EQ(harness.shown, (std::vector<std::string>{"first", "second", "third"}));
    // ASSERT stops the test here, since the lines below index elements that a shorter list would
    // not have.
    ASSERT_EQ(harness.shownAt.size(), 3u);
    EXPECT_EQ((harness.shownAt[1] - harness.shownAt[0]).GetTotalSeconds(), 30);
    EXPECT_EQ((harness.shownAt[2] - harness.shownAt[1]).GetTotalSeconds(), 30);
}

TEST_F(DueCheck, NestedTickNeverHandlesAnEntryTwice) {
    for (const bool everyDay : {false, true}) {
        SCOPED_TRACE(everyDay ? "every-day entries" : "dated entries");
        Harness harness;
        for (const char* name : {"a", "b", "c"})
            harness.Add(everyDay ? EveryDay(MakeEntry(name)) : MakeEntry(name));
        // Matches the clock's day, so no day change re-arms an every-day entry that has just been
        // shown.
        harness.lastDay = 1;
        harness.clock.Set(CTime(2026, 3, 1, 10, 0, 0));
        // Counts showings and is not lowered on return, so at most three nested ticks are started.
        // This bounds the recursion even if the check were to show an entry again and again.
        int depth = 0;
        harness.whileShowing = [&](DazuvuzEntry&) {
            // While a dialog is open, the timer fires again with the window still minimized.
            if (depth++ < 3)
                harness.Tick(true);
        };
        harness.Tick(true);
        EXPECT_EQ(harness.shown, (std::vector<std::string>{"a", "b", "c"}));
    }
}

// Steps through the leap year 2028 in ticks of 10 seconds and gathers the showings and expiries,
// then compares the totals with what the rules allow.
TEST_F(DueCheck, AYearOfTicksKeepsTheInvariants) {
    Harness harness;
    // Dated without repeat, dated with repeat and a period, every-day with and without repeat,
    // one on a leap day and one at a month end.
    harness.Add(MakeEntry("once", 2028, 3, 26, 2, 30)); // on the spring DST change day
    // Runs from 28 October 23:00 across the autumn clock change. Two showings an hour over three
    // days make the lower bound of 144 used below, which leaves slack for the hours when the
    // window is restored.
    harness.Add([] {
        auto e = MakeEntry("period", 2028, 10, 28, 23, 0);
        e.showDays = 3;
        e.repeatMinutes = 20;
        return e;
    }());
    harness.Add(EveryDay(MakeEntry("daily", 2028, 1, 1, 7, 45)));
    harness.Add([] {
        auto e = EveryDay(MakeEntry("daily-rep", 2028, 1, 1, 22, 0));
        e.repeatMinutes = 30;
        return e;
    }());
    harness.Add(MakeEntry("leap", 2028, 2, 29, 12, 0));
    harness.Add(MakeEntry("monthend", 2028, 4, 30, 23, 59));
    const CTime start(2028, 1, 1, 0, 0, 0);
    const CTime end(2029, 1, 1, 0, 0, 0);
    harness.clock.Set(start);
    harness.lastDay = 1;

    std::map<std::string, int> shownCount;
    // The inner key is the local date as one number: 28 October 2028 becomes 20281028.
    std::map<std::string, std::map<std::int64_t, int>> shownPerDay;
    std::map<std::string, CTime> expiredAt;
    int visits = 0;
    // t counts absolute seconds, so the steps stay even across both clock changes, when local time
    // jumps or repeats an hour.
    for (std::int64_t t = start.GetTime(); t < end.GetTime(); t += 10) {
        harness.clock.Set(CTime(t));
        // Minimized except for one hour each day, from 13:00.
        const LocalDateTime local = CTime(t).GetLocal();
        const bool minimized = local.hour != 13;
        // Showings from this index on belong to the current tick.
        const std::size_t before = harness.shown.size();
        harness.Tick(minimized);
        ++visits;
        for (std::size_t i = before; i < harness.shown.size(); ++i) {
            EXPECT_TRUE(minimized) << "shown while restored";
            ++shownCount[harness.shown[i]];
            const LocalDateTime day = CTime(t).GetLocal();
            ++shownPerDay[harness.shown[i]][day.year * 10000 + day.month * 100 + day.day];
        }
        for (int i = 0; i < harness.table.count; ++i) {
            const DazuvuzEntry& entry = harness.table.entries[i];
            // Keeps the first tick at which the entry was found inactive; without the count test,
            // later ticks would overwrite it.
            if (!entry.active && !expiredAt.count(entry.name))
                expiredAt[entry.name] = CTime(t);
        }
    }
    // An entry that was never shown reads as 0 here, because operator[] inserts a zero count, and
    // so fails the comparison.
    EXPECT_EQ(shownCount["once"], 1);
    EXPECT_EQ(shownCount["leap"], 1);
    EXPECT_EQ(shownCount["monthend"], 1);
    // The period entry repeats every 20 minutes during its days, then expires after them.
    EXPECT_GT(shownCount["period"], 3 * 24 * 2);
    // Checked first because operator[] on the next line would otherwise insert a default time and
    // compare against that.
    ASSERT_TRUE(expiredAt.count("period"));
    EXPECT_GE((expiredAt["period"] - CTime(2028, 10, 28, 23, 0, 0)).GetDays(), 4);
    // Every-day without repeat: once a day, apart from the documented first-day double.
    int doubles = 0;
    for (const auto& [day, count] : shownPerDay["daily"]) {
        EXPECT_LE(count, 2) << day;
        doubles += count == 2 ? 1 : 0;
    }
    EXPECT_LE(doubles, 1);
    // The map holds only days with a showing. 2028 has 366 days, so one of them may be missing.
    EXPECT_GE(shownPerDay["daily"].size(), 365u);
    // 366 days of 8640 ticks make 3,162,240, so this fails if the loop ends early.
    EXPECT_GT(visits, 3000000);
}
