/*
 * Runs one tick of the due check in two passes: the first shows due entries and expires old ones,
 * the second re-arms entries shown before. MarkShown clears armed and sets awaitingRepeat; a day
 * change or the end of the repeat time turns both back. Since re-arming comes last, a tick never
 * shows an entry that it has itself re-armed.
 */
#include "CheckDueDazuvuzs.h"

namespace {
CTime StartOf(const DazuvuzEntry& entry) {
    return CTime(entry.year, entry.month, entry.day, entry.hour, entry.minute, 0);
}

void MarkShown(DazuvuzEntry& entry, const Clock& clock) {
    entry.armed = 0;
    entry.awaitingRepeat = 1;
    entry.lastShownTime = clock.Now();
}

// Due from the entry's hour:minute on, compared on the entry's own date.
bool EveryDayEntryIsDue(const DazuvuzEntry& entry, const LocalDateTime& now) {
    // Both times lie on the entry's date, so only the time of day counts. For an entry at 14:30, a
    // probe at 15:10 gives 0 hours and 40 minutes, which is due; one at 14:10 gives 0 hours and
    // -20 minutes, which is not.
    const CTime probe(entry.year, entry.month, entry.day, now.hour, now.minute, 0);
    const CTimeSpan span = probe - StartOf(entry);
    return !(span.GetHours() < 0 || span.GetMinutes() < 0);
}

void ShowPassStep(DazuvuzEntry& entry, const Clock& clock, const DueCheckOperations& operations) {
    const CTime now = clock.Now();
    const LocalDateTime local = now.GetLocal();
    if (entry.everyDay && entry.active) {
        if (EveryDayEntryIsDue(entry, local) && entry.armed) {
            MarkShown(entry, clock);
            operations.show(entry);
        }
        return;
    }
    if (!(entry.armed && entry.active))
        return;
    if (entry.showDays == 0 && local.day != entry.day)
        return;
    const CTimeSpan span = now - StartOf(entry);
    // GetDays counts whole days: with showDays 5, a span of 5 days and 3 hours is still shown,
    // while one of 6 days expires.
    if (entry.showDays < span.GetDays()) {
        entry.active = 0;
        entry.armed = 0;
        operations.save();
        return;
    }
    if (span.GetDays() >= 0 && span.GetHours() >= 0 && span.GetMinutes() >= 0) {
        MarkShown(entry, clock);
        operations.show(entry);
    }
}

void RearmPass(DazuvuzTable& table, const Clock& clock, int& lastDay) {
    const CTime now = clock.Now();
    const int today = now.GetDay();
    bool rearmedByDayChange = false;
    for (int i = 0; i < table.count; ++i) {
        DazuvuzEntry& entry = table.entries[i];
        if (entry.armed || !entry.active || !entry.awaitingRepeat)
            continue;
        if (entry.everyDay && today != lastDay) {
            entry.armed = 1;
            entry.awaitingRepeat = 0;
            rearmedByDayChange = true;
        }
        if (entry.repeatMinutes != 0 && (now - entry.lastShownTime).GetMinutes() >= entry.repeatMinutes) {
            entry.armed = 1;
            entry.awaitingRepeat = 0;
        }
    }
    // Set only after the loop, so that one day change re-arms all waiting every-day entries and
    // not just the first.
    if (rearmedByDayChange)
        lastDay = today;
}
} // namespace

void CheckDueDazuvuzs(DazuvuzState& state, bool minimized, const Clock& clock,
                      const DueCheckOperations& operations) {
    if (state.globalError || !state.messagesActivated)
        return;
    if (minimized) {
        for (int i = 0; i < state.table.count; ++i)
            ShowPassStep(state.table.entries[i], clock, operations);
    }
    RearmPass(state.table, clock, state.lastDay);
}
