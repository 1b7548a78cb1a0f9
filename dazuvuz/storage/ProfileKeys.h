/*
 * Tables that drive both loading and saving of the profile. Profile.cpp walks kOptionKeys and
 * kMessageKeys in each direction, so a row added here is read and written without a change there.
 * Message keys get the entry's index appended, so the first message's name is stored under
 * DazuvuzName0.
 */
#pragma once
#include "DazuvuzState.h"
#include "DazuvuzTexts.h"

#include <cstdint>

// Every stored key, declared once for the loader and the writer.

inline constexpr const char* kConfigurationSection = "Configuration";
// Also searched for as the start of a name, to tell a damaged store from a new one.
inline constexpr const char* kMessagesSection = "Dazuvuzs";
inline constexpr const char* kNumberOfMessagesKey = "Number of messages";

struct OptionKey {
    const char* key;
    int DazuvuzState::*option;
    int valueWhenMissing;       // taken when the key is absent or holds 2
    const char* missingMessage; // shown then, title "Error" (DazuvuzTexts.h)
};

// The loader recognises the messagesActivated row by its member pointer: with an empty table it
// sets that option to 1 and does not read the key.
inline constexpr OptionKey kOptionKeys[] = {
    {"Activated messages", &DazuvuzState::messagesActivated, 0, kActivationFlagMissingMessage},
    {"Tooltips", &DazuvuzState::showTooltips, 1, kTooltipFlagMissingMessage},
    {"Show warnings", &DazuvuzState::confirmDeletions, 1, kWarningsFlagMissingMessage},
    {"Show minimized", &DazuvuzState::showMinimized, 0, kMinimizedFlagMissingMessage},
};

// The kind decides what counts as missing on loading: an empty string for Text, -1 for Number, 2
// for Flag. One missing value makes the loader drop the whole table.
enum class MessageKeyKind { Text, Number, Flag };

struct MessageKey {
    const char* prefix;
    MessageKeyKind kind;
    std::int32_t DazuvuzEntry::*number; // Number and Flag keys
    char* (*textBuffer)(DazuvuzEntry&); // Text keys
    int textSize;
    // When true, a failed write leaves the message's remaining keys unwritten; when false, the
    // next key is still tried. The save counts as failed either way.
    bool failureSkipsRestOfRecord;
};

inline char* NameBuffer(DazuvuzEntry& entry) {
    return entry.name;
}
inline char* TextBuffer(DazuvuzEntry& entry) {
    return entry.text;
}

// In the order they are read and written; minute comes before hour.
inline constexpr MessageKey kMessageKeys[] = {
    {"DazuvuzName", MessageKeyKind::Text, nullptr, NameBuffer, DazuvuzEntry::nameSize, true},
    {"DazuvuzText", MessageKeyKind::Text, nullptr, TextBuffer, DazuvuzEntry::textSize, true},
    {"DazuvuzDay", MessageKeyKind::Number, &DazuvuzEntry::day, nullptr, 0, true},
    {"DazuvuzMonth", MessageKeyKind::Number, &DazuvuzEntry::month, nullptr, 0, true},
    {"DazuvuzYear", MessageKeyKind::Number, &DazuvuzEntry::year, nullptr, 0, true},
    {"DazuvuzMinute", MessageKeyKind::Number, &DazuvuzEntry::minute, nullptr, 0, true},
    {"DazuvuzHour", MessageKeyKind::Number, &DazuvuzEntry::hour, nullptr, 0, true},
    {"DazuvuzShowTime", MessageKeyKind::Number, &DazuvuzEntry::showDays, nullptr, 0, true},
    {"DazuvuzShowEveryTime", MessageKeyKind::Number, &DazuvuzEntry::repeatMinutes, nullptr, 0, true},
    {"DazuvuzActive", MessageKeyKind::Flag, &DazuvuzEntry::active, nullptr, 0, false},
    {"ShowEveryDay", MessageKeyKind::Flag, &DazuvuzEntry::everyDay, nullptr, 0, false},
};
