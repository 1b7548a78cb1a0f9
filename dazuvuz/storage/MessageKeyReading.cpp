/*
 * Fills a message entry from a profile store by walking a table of key rows. Each row's prefix and
 * the message index make the key name, its kind picks the read, and a missing key either takes the
 * row's default or makes the result false. A missing key does not end the loop, so the later
 * fields are still filled.
 */
#include "MessageKeyReading.h"

#include "FixedText.h"

#include <cstddef>
#include <string>

namespace {
const std::string& MessagesSection() {
    static const std::string name = kMessagesSection;
    return name;
}

// Reads one key into entry as it is stored; returns false when it is missing.
bool ReadStoredKey(ProfileStore& store, const std::string& name, const MessageKey& key, DazuvuzEntry& entry) {
    switch (key.kind) {
    case MessageKeyKind::Text: {
        const std::string value = store.GetProfileString(MessagesSection(), name, "");
        // Copied even when empty, so text left in the buffer from before does not survive a
        // missing key.
        CopyToFixed(key.textBuffer(entry), static_cast<std::size_t>(key.textSize), value);
        return !value.empty();
    }
    case MessageKeyKind::Number: {
        const int value = store.GetProfileInt(MessagesSection(), name, -1);
        entry.*key.number = value;
        return value != -1;
    }
    case MessageKeyKind::Flag: {
        const int value = store.GetProfileInt(MessagesSection(), name, 2);
        // A stored 7 counts as 1; 2 leaves 0 here and is reported as missing.
        entry.*key.number = (value != 0 && value != 2) ? 1 : 0;
        return value != 2;
    }
    }
    return false;
}

void TakeDefault(const MessageKey& key, DazuvuzEntry& entry) {
    if (key.kind == MessageKeyKind::Text)
        CopyToFixed(key.textBuffer(entry), static_cast<std::size_t>(key.textSize), key.defaultText);
    else
        entry.*key.number = key.defaultNumber;
}
} // namespace

bool ReadMessageKeys(ProfileStore& store, int index, DazuvuzEntry& entry, std::span<const MessageKey> keys) {
    bool complete = true;
    std::string name;
    for (const MessageKey& key : keys) {
        name = key.prefix;
        name += std::to_string(index);
        if (ReadStoredKey(store, name, key, entry))
            continue;
        if (key.whenMissing == WhenMissing::TakesDefault)
            TakeDefault(key, entry);
        else
            complete = false;
    }
    return complete;
}
