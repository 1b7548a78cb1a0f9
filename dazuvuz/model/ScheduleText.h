#pragma once
#include "CTime.h"
#include "DazuvuzEntry.h"

#include <string>

// The sentence about an entry's schedule that the display dialog shows under its text.
std::string ScheduleSentence(const DazuvuzEntry& entry);

// "Current Time: hh:mm:ss" for the given local time.
std::string ClockLine(const LocalDateTime& now);
