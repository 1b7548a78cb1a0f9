#pragma once
#include "CTime.h"

// Where "now" comes from. Only the programs use the system clock; tests pass their own.
class Clock {
public:
    virtual ~Clock() = default;
    virtual CTime Now() const = 0;
};

class SystemClock final : public Clock {
public:
    CTime Now() const override { return CTime::GetCurrentTime(); }
};
