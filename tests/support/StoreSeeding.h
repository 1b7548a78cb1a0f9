#pragma once
// Fills a memory store as a save leaves it, for tests that start from stored messages.
#include "DazuvuzState.h"
#include "MemoryProfileStore.h"
#include "ProfileKeys.h"
#include "TestOptions.h"

#include <string>
#include <vector>

// The four options and the message count, as a save leaves them.
inline void StoreOptions(MemoryProfileStore& store, int count, const TestOptions& options = {}) {
    DazuvuzState state;
    state.messagesActivated = options.messagesActivated;
    state.showTooltips = options.showTooltips;
    state.confirmDeletions = options.confirmDeletions;
    state.showMinimized = options.showMinimized;
    for (const OptionKey& key : kOptionKeys)
        store.Set(kConfigurationSection, key.key, state.*key.option);
    store.Set(kConfigurationSection, kNumberOfMessagesKey, count);
}

// Every stored key of one message under its index.
inline void StoreMessage(MemoryProfileStore& store, int index, DazuvuzEntry entry) {
    for (const MessageKey& key : kMessageKeys) {
        const std::string name = key.prefix + std::to_string(index);
        if (key.kind == MessageKeyKind::Text)
            store.Set(kMessagesSection, name, std::string(key.textBuffer(entry)));
        else
            store.Set(kMessagesSection, name, static_cast<int>(entry.*key.number));
    }
}

// A store as the program would have saved these options and messages.
inline void SeedStore(MemoryProfileStore& store, const std::vector<DazuvuzEntry>& entries,
                      const TestOptions& options = {}) {
    StoreOptions(store, static_cast<int>(entries.size()), options);
    for (std::size_t i = 0; i < entries.size(); ++i)
        StoreMessage(store, static_cast<int>(i), entries[i]);
}
