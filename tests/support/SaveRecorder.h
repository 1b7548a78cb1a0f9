#pragma once
#include "DazuvuzState.h"

#include <vector>

// Stands in for the save of the whole state where only the model is under test: each save
// keeps the options and the entries as they stood then, so a test sees how often it saved and
// what. Every save succeeds.
struct SaveRecorder {
    struct Saved {
        int messagesActivated = 0;
        int showTooltips = 0;
        int confirmDeletions = 0;
        int showMinimized = 0;
        std::vector<DazuvuzEntry> entries;
    };

    int operator()(const DazuvuzState& state) {
        Saved saved{
            state.messagesActivated, state.showTooltips, state.confirmDeletions, state.showMinimized, {}};
        for (int i = 0; i < state.table.count; ++i)
            saved.entries.push_back(state.table.entries[i]);
        saves.push_back(saved);
        return 1;
    }

    int Count() const { return static_cast<int>(saves.size()); }
    // The latest save; fails the test (out_of_range) when nothing was saved yet.
    const Saved& Last() const { return saves.at(saves.size() - 1); }

    std::vector<Saved> saves;
};
