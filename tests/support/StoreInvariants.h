/*
 * Tests the count first, because it bounds the loop over the fixed array, then returns a message
 * for the first entry that fails.
 */
#pragma once
#include "DazuvuzState.h"

#include <cstring>
#include <string>

// What must hold after any load, whatever the file held: empty when it does.
inline std::string BrokenInvariant(const DazuvuzState& state) {
    if (state.table.count < 0 || state.table.count > DazuvuzTable::capacity)
        return "count " + std::to_string(state.table.count) + " out of 0..100";
    for (int i = 0; i < state.table.count; ++i) {
        const DazuvuzEntry& entry = state.table.entries[i];
        // strnlen stops at nameSize, so an unterminated name yields exactly nameSize without a
        // read past the buffer.
        if (strnlen(entry.name, DazuvuzEntry::nameSize) >= DazuvuzEntry::nameSize)
            return "name " + std::to_string(i) + " overruns its buffer";
        if (strnlen(entry.text, DazuvuzEntry::textSize) >= DazuvuzEntry::textSize)
            return "text " + std::to_string(i) + " overruns its buffer";
    }
    return {};
}
