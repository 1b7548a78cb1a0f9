#pragma once
#include "CTime.h"
#include "DazuvuzEntry.h"

// The message that Add offers.

// The entry Add offers for the n-th message: named and worded after its number, dated
// 1 January 1996 at 00:00, active and armed, with no period and no repeat.
DazuvuzEntry NewDazuvuz(int number, CTime now);
