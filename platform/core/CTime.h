#pragma once
#include <cstdint>

// Moments and spans of time as the programs keep them: CTime, CTimeSpan, local fields.

// A span between two CTime values in signed seconds. The components use
// truncating division, so a span of -59..-1 seconds has all components 0.
class CTimeSpan {
public:
    CTimeSpan() = default;
    explicit constexpr CTimeSpan(std::int64_t seconds) : span(seconds) {}

    constexpr std::int64_t GetTotalSeconds() const { return span; }
    constexpr std::int64_t GetDays() const { return span / 86400; }
    constexpr std::int64_t GetHours() const { return span / 3600 - GetDays() * 24; }
    constexpr std::int64_t GetMinutes() const { return span / 60 - (span / 3600) * 60; }

private:
    std::int64_t span = 0;
};

// Local calendar fields of a moment, as localtime gives them.
struct LocalDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Seconds since 1970-01-01 00:00 UTC in 64 bits, so every year up to 9999 works.
// The default constructor leaves the value unset, like the record it lives in.
//
// Conversions are remembered, because mktime and localtime cost microseconds and the due check
// converts the same start times every ten seconds. Each thread keeps a table from local
// fields to seconds (fields far out of range are never kept) and the last moment it turned
// into local fields. Both are forgotten when TZ changes, at the turn of every hour, so that a
// change of the system's time zone shows within the hour, and when the table reaches 4096
// entries.
class CTime {
public:
    CTime() = default;
    explicit constexpr CTime(std::int64_t secondsSinceEpoch) : time(secondsSinceEpoch) {}
    // Local date and time; daylight saving is left to mktime (flag -1).
    CTime(int year, int month, int day, int hour, int minute, int second);

    static CTime GetCurrentTime();

    constexpr std::int64_t GetTime() const { return time; }
    LocalDateTime GetLocal() const;
    int GetDay() const { return GetLocal().day; }

    constexpr CTimeSpan operator-(CTime other) const { return CTimeSpan(time - other.time); }
    constexpr bool operator==(const CTime&) const = default;

private:
    std::int64_t time;
};
