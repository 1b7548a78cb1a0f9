#pragma once
#include "DazuvuzTable.h"

// What the main dialog owns besides its window: the table, the four options,
// the sticky error flag and the day of the last every-day re-arm.
struct DazuvuzState {
    DazuvuzTable table;
    int messagesActivated = 0;
    int showTooltips = 0;
    int confirmDeletions = 0;
    int showMinimized = 0;
    int globalError = 0;
    int lastDay = 0;
};
