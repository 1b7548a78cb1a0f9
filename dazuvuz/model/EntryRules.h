#pragma once
#include "DazuvuzTable.h"

// The rules an entry must keep to be stored, and the leap-year rule they use.

// Gregorian: divisible by 4 and not by 100, or divisible by 400.
bool IsLeapYear(int year);

// The message of the first rule the entry breaks (DazuvuzTexts.h), in the order the rules are checked,
// or nullptr when the entry may be stored. The rules hold for every-day entries too.
const char* FirstRuleBroken(const DazuvuzEntry& entry);

// True when an entry other than the one at skipIndex (-1: none) has exactly this name.
bool NameIsTaken(const DazuvuzTable& table, const DazuvuzEntry& entry, int skipIndex);
