#pragma once
#include "DazuvuzEntry.h"
#include "DazuvuzState.h"
#include "ListBoxLines.h"

#include <string>

// The list line of one entry: its name, a tab, then ACTIVE or INACTIVE.
std::string FormatListLine(const DazuvuzEntry& entry);

// The name part of a list line: its text up to the last tab.
std::string NameOfListLine(const std::string& line);

// Adds the line of every entry to the list in table order (the list places each line itself).
// Under a global error the list stays as it is.
void FillList(const DazuvuzState& state, ListBoxLines& list);
