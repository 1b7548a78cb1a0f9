#include "Profile.h"

#include "DazuvuzTexts.h"
#include "ErrorReporting.h"
#include "MessageKeyReading.h"
#include "ProfileKeys.h"

#include <array>
#include <cstddef>
#include <string>

namespace {
constexpr std::size_t kMessageKeyCount = std::size(kMessageKeys);
using MessageKeyNames = std::array<std::array<std::string, DazuvuzTable::capacity>, kMessageKeyCount>;

// Every message's key names ("DazuvuzName0" to "ShowEveryDay99"), made once: a save names
// eleven hundred of them.
const MessageKeyNames& AllMessageKeyNames() {
    static const MessageKeyNames names = [] {
        MessageKeyNames made;
        for (std::size_t key = 0; key < kMessageKeyCount; ++key) {
            for (int index = 0; index < DazuvuzTable::capacity; ++index)
                made[key][static_cast<std::size_t>(index)] = kMessageKeys[key].prefix + std::to_string(index);
        }
        return made;
    }();
    return names;
}

const std::string& MessageKeyName(const MessageKey& key, int index) {
    return AllMessageKeyNames()[static_cast<std::size_t>(&key - kMessageKeys)]
                               [static_cast<std::size_t>(index)];
}

const std::string& MessagesSection() {
    static const std::string name = kMessagesSection;
    return name;
}

// Reads one message into entry, ready to be shown; returns false when it is damaged.
bool ReadMessage(ProfileStore& store, int index, DazuvuzEntry& entry, const Clock& clock) {
    const bool complete = ReadMessageKeys(store, index, entry, kMessageKeys);
    entry.armed = 1;
    entry.awaitingRepeat = 0;
    entry.lastShownTime = clock.Now();
    return complete;
}

void TellThatNoCopyWasMade(DazuvuzState& state, ProfileStore& store, Prompts& prompts) {
    ShowErrorBox(prompts, NoDamagedCopyMessage(store.DamagedCopyName()), kErrorTitle);
    state.globalError = 1;
}

// Keeps the store as it was read before a repair drops what it held, then tells the user about
// the repair. Without that copy the store itself must stay as it is: the user is told, and
// nothing is saved until the program is restarted.
void RepairDamagedStore(DazuvuzState& state, ProfileStore& store, Prompts& prompts, const char* message) {
    const bool kept = store.KeepDamagedCopy();
    ShowErrorBox(prompts, message, kErrorTitle);
    if (!kept)
        TellThatNoCopyWasMade(state, store, prompts);
}

// Whether anything in the store belongs to a message: the messages' section, or a key named as
// one of a message's keys, wherever it stands.
bool HoldsMessageKey(ProfileStore& store) {
    if (store.HoldsNameStartingWith(kMessagesSection))
        return true;
    for (const MessageKey& key : kMessageKeys) {
        if (store.HoldsNameStartingWith(key.prefix))
            return true;
    }
    return false;
}

void ReadMessages(DazuvuzState& state, ProfileStore& store, Prompts& prompts, const Clock& clock, int n) {
    bool corrupt = false;
    for (int i = 0; i < n; ++i) {
        if (!ReadMessage(store, i, state.table.entries[i], clock))
            corrupt = true;
    }
    if (corrupt) {
        RepairDamagedStore(state, store, prompts, kCorruptMessagesMessage);
        state.table.count = 0;
    } else {
        state.table.count = n;
    }
}

// Returns true when a repair made a save necessary.
bool ReadOptions(DazuvuzState& state, ProfileStore& store, Prompts& prompts) {
    bool repaired = false;
    for (const OptionKey& option : kOptionKeys) {
        if (option.option == &DazuvuzState::messagesActivated && state.table.count == 0) {
            state.messagesActivated = 1;
            continue;
        }
        const int value = store.GetProfileInt(kConfigurationSection, option.key, 2);
        if (value == 1) {
            state.*option.option = 1;
        } else if (value == 2) {
            state.*option.option = option.valueWhenMissing;
            ShowErrorBox(prompts, option.missingMessage, kErrorTitle);
            repaired = true;
        } else {
            state.*option.option = 0;
        }
    }
    return repaired;
}

bool WriteMessage(ProfileStore& store, int index, DazuvuzEntry& entry) {
    bool failed = false;
    for (const MessageKey& key : kMessageKeys) {
        const std::string& name = MessageKeyName(key, index);
        int written = 0;
        switch (key.kind) {
        case MessageKeyKind::Text:
            written = store.WriteProfileString(MessagesSection(), name, key.textBuffer(entry));
            break;
        case MessageKeyKind::Number:
            written = store.WriteProfileInt(MessagesSection(), name, entry.*key.number);
            break;
        case MessageKeyKind::Flag:
            written = store.WriteProfileInt(MessagesSection(), name, entry.*key.number == 1 ? 1 : 0);
            break;
        }
        if (!written) {
            failed = true;
            if (key.failureSkipsRestOfRecord)
                break;
        }
    }
    return !failed;
}

bool WriteConfiguration(DazuvuzState& state, ProfileStore& store) {
    for (const OptionKey& option : kOptionKeys) {
        if (!store.WriteProfileInt(kConfigurationSection, option.key, state.*option.option ? 1 : 0))
            return false;
    }
    // Without a table the stored count and messages must stay as they are.
    if (!state.table.tableAllocated)
        return true;
    return store.WriteProfileInt(kConfigurationSection, kNumberOfMessagesKey, state.table.count) != 0;
}
} // namespace

void LoadProfile(DazuvuzState& state, ProfileStore& store, Prompts& prompts, const Clock& clock,
                 DazuvuzTable::BlockAllocator allocator) {
    state.globalError = 0;
    bool saveNeeded = false;
    bool readOptions = true;
    state.lastDay = clock.Now().GetDay();

    if (!state.table.Allocate(allocator)) {
        ShowErrorBox(prompts, kOutOfMemoryMessage, kErrorTitle);
        state.globalError = 1;
    }

    const int n = store.GetProfileInt(kConfigurationSection, kNumberOfMessagesKey, -1);
    state.table.count = 0;
    if (n >= 1 && n <= DazuvuzTable::capacity) {
        if (state.table.tableAllocated)
            ReadMessages(state, store, prompts, clock, n);
        saveNeeded = state.table.tableAllocated && state.table.count == 0;
    } else if (n > DazuvuzTable::capacity) {
        RepairDamagedStore(state, store, prompts, kTooManyMessagesMessage);
        saveNeeded = true;
    } else if (n == 0) {
        saveNeeded = true;
    } else if (!store.IsEmpty() && HoldsMessageKey(store)) {
        // A store that holds messages but no usable count (none found, no number, negative) is
        // damaged, not new: a first start would let the next save overwrite its messages.
        RepairDamagedStore(state, store, prompts, kCorruptMessagesMessage);
        saveNeeded = true;
    } else {
        // Without any message there is nothing to tell of: what the store held (an option, a
        // count of -1) is kept beside before the first start's save replaces it. Where no copy
        // can be made the save replaces it all the same, since no message is lost; refusing
        // would refuse at every start, for the same thing in the copy's place.
        if (!store.IsEmpty() && !store.KeepDamagedCopy())
            store.ReplaceWithoutCopy();
        saveNeeded = true;
        state.messagesActivated = 1;
        state.showTooltips = 1;
        state.confirmDeletions = 1;
        state.showMinimized = 0;
        readOptions = false;
    }

    if (readOptions && ReadOptions(state, store, prompts))
        saveNeeded = true;

    // Without a table nothing is written back: the stored messages must survive.
    if (saveNeeded && state.table.tableAllocated && !state.globalError)
        SaveProfile(state, store, prompts);
}

int SaveProfile(DazuvuzState& state, ProfileStore& store, Prompts& prompts) {
    bool failed = !WriteConfiguration(state, store);
    if (!failed && state.table.tableAllocated) {
        for (int i = 0; i < state.table.count; ++i) {
            if (!WriteMessage(store, i, state.table.entries[i]))
                failed = true;
        }
    }
    if (!store.Commit())
        failed = true;
    if (failed) {
        ShowErrorBox(prompts, kSaveFailedMessage, kErrorTitle);
        state.globalError = 1;
    }
    return failed ? 0 : 1;
}
