#pragma once
#include "ConfFileProfileStore.h"
#include "EntryMaker.h"
#include "FixedText.h"
#include "Profile.h"
#include "SilentPrompts.h"

#include <filesystem>
#include <string>

// Writes the store a long-running reminder meets: messages on, the window minimized at start,
// 99 full-length messages dated far ahead and one, "Due", due at `now` for a year and
// repeated every minute.
inline bool SeedStoreWithDueMessage(const std::filesystem::path& file, CTime now) {
    ConfFileProfileStore store(file);
    DazuvuzState state;
    state.table.Allocate();
    state.messagesActivated = state.showTooltips = state.confirmDeletions = state.showMinimized = 1;
    const LocalDateTime start = now.GetLocal();
    DazuvuzEntry due = MakeEntry("Due", start.year, start.month, start.day, start.hour, start.minute);
    due.showDays = 366;
    due.repeatMinutes = 1;
    state.table.Append(due);
    for (int i = 1; i < DazuvuzTable::capacity; ++i) {
        DazuvuzEntry entry = MakeEntry("Message " + std::to_string(i), 2099, 1, 1, 12, 0);
        CopyToFixed(entry.text, std::string(900, 't'));
        state.table.Append(entry);
    }
    SilentPrompts prompts;
    return SaveProfile(state, store, prompts) != 0;
}
