/*
 * Measures what one due-check tick costs on a full table, and separately what building one CTime
 * from local fields costs. Both tick benchmarks go through Tick and differ only in the every-day
 * flag that FillTable puts into the entries, which selects the branch the check takes. The
 * operations are empty, so neither dialogs nor saving enter the figures.
 */
#include "CheckDueDazuvuzs.h"
#include "EntryMaker.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {
class SystemLikeClock final : public Clock {
public:
    CTime Now() const override { return CTime(static_cast<std::int64_t>(std::time(nullptr))); }
};

void FillTable(DazuvuzTable& table, bool everyDay) {
    table.Allocate();
    const LocalDateTime today = CTime::GetCurrentTime().GetLocal();
    for (int i = 0; i < DazuvuzTable::capacity; ++i) {
        // Due late tonight, so every tick tests every entry and shows none.
        DazuvuzEntry entry =
            MakeEntry("Message " + std::to_string(i), today.year, today.month, today.day, 23, 59);
        entry.showDays = 5;
        entry.everyDay = everyDay ? 1 : 0;
        table.Append(entry);
    }
}

void Tick(benchmark::State& state, bool everyDay) {
    DazuvuzState reminder;
    FillTable(reminder.table, everyDay);
    reminder.messagesActivated = 1;
    SystemLikeClock clock;
    // With today's day number to start from, the re-arm pass sees no day change.
    reminder.lastDay = clock.Now().GetDay();
    DueCheckOperations operations{[](DazuvuzEntry&) {}, [] {}};
    for (auto _ : state) {
        CheckDueDazuvuzs(reminder, true, clock, operations);
        // Makes the compiler treat memory as used here, so it cannot drop a tick's writes.
        benchmark::ClobberMemory();
    }
}

void BM_TickOver100DatedEntries(benchmark::State& state) {
    Tick(state, false);
}
void BM_TickOver100EveryDayEntries(benchmark::State& state) {
    Tick(state, true);
}
void BM_CTimeFromLocalFields(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(CTime(2026, 3, 1, 12, 0, 0));
}
} // namespace

BENCHMARK(BM_TickOver100DatedEntries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickOver100EveryDayEntries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CTimeFromLocalFields)->Unit(benchmark::kNanosecond);
BENCHMARK_MAIN();
