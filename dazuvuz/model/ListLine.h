#pragma once
#include "DazuvuzEntry.h"

#include <string>

// The list line of one entry: its name, a tab, then ACTIVE or INACTIVE.
std::string FormatListLine(const DazuvuzEntry& entry);

// The name part of a list line: its text up to the last tab.
std::string NameOfListLine(const std::string& line);
