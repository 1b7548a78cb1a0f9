#pragma once
#include "Clock.h"

// A clock that tests set and move by hand. Advance can also run on every reading.
class FakeClock final : public Clock {
public:
    explicit FakeClock(CTime start = CTime(2026, 3, 1, 12, 0, 0)) : now(start) {}
    CTime Now() const override {
        const CTime reading = now;
        now = CTime(now.GetTime() + stepPerReading);
        ++readings;
        return reading;
    }
    void Set(CTime time) { now = time; }
    void Advance(std::int64_t seconds) { now = CTime(now.GetTime() + seconds); }

    std::int64_t stepPerReading = 0;
    mutable int readings = 0;

private:
    mutable CTime now;
};
