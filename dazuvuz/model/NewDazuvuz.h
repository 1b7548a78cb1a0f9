#pragma once
#include "CTime.h"
#include "DazuvuzEntry.h"

#include <string>

// The message that Add offers, and its proposed name.

// The name offered for the n-th message: "Dazuvuz n".
std::string ProposedName(int number);

// The entry Add offers for the n-th message: named and worded after its number, dated
// 1 January 1996 at 00:00, active and armed, with no period and no repeat.
DazuvuzEntry NewDazuvuz(int number, CTime now);
