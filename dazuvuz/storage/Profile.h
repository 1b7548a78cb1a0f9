#pragma once
#include "Clock.h"
#include "DazuvuzState.h"
#include "ProfileStore.h"
#include "Prompts.h"

// Loads the options and the message table with every check and repair, telling the user
// about each repair; writes everything back at once when it repaired anything.
void LoadProfile(DazuvuzState& state, ProfileStore& store, Prompts& prompts, const Clock& clock,
                 DazuvuzTable::BlockAllocator allocator = DazuvuzTable::DefaultAllocator);

// Writes the complete state and commits it in one step. On failure tells the user once and
// sets globalError. Without a table only the four options are written, so the stored
// messages stay as they are.
int SaveProfile(DazuvuzState& state, ProfileStore& store, Prompts& prompts);
