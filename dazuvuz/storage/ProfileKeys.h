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

// What loading does with a message whose key is missing: absent, or holding what stands for
// absent (an empty text, -1 for a number, 2 for a flag). Every key of the first stores damages
// its message, so that all messages are dropped as corrupt; a key added later takes a default,
// or every store written before it would lose all its messages at the next start.
enum class WhenMissing { DamagesMessage, TakesDefault };

struct MessageKey {
    const char* prefix;
    MessageKeyKind kind;
    std::int32_t DazuvuzEntry::*number; // Number and Flag keys
    char* (*textBuffer)(DazuvuzEntry&); // Text keys
    int textSize;
    bool failureSkipsRestOfRecord;
    WhenMissing whenMissing;
    std::int32_t defaultNumber = 0; // a Number or Flag key's value when it takes a default
    const char* defaultText = "";   // a Text key's value when it takes a default
};

inline char* NameBuffer(DazuvuzEntry& entry) {
    return entry.name;
}
inline char* TextBuffer(DazuvuzEntry& entry) {
    return entry.text;
}

// In the order they are read and written; minute comes before hour.
inline constexpr MessageKey kMessageKeys[] = {
    {"DazuvuzName", MessageKeyKind::Text, nullptr, NameBuffer, DazuvuzEntry::nameSize, true,
     WhenMissing::DamagesMessage},
    {"DazuvuzText", MessageKeyKind::Text, nullptr, TextBuffer, DazuvuzEntry::textSize, true,
     WhenMissing::DamagesMessage},
    {"DazuvuzDay", MessageKeyKind::Number, &DazuvuzEntry::day, nullptr, 0, true, WhenMissing::DamagesMessage},
    {"DazuvuzMonth", MessageKeyKind::Number, &DazuvuzEntry::month, nullptr, 0, true,
     WhenMissing::DamagesMessage},
    {"DazuvuzYear", MessageKeyKind::Number, &DazuvuzEntry::year, nullptr, 0, true,
     WhenMissing::DamagesMessage},
    {"DazuvuzMinute", MessageKeyKind::Number, &DazuvuzEntry::minute, nullptr, 0, true,
     WhenMissing::DamagesMessage},
    {"DazuvuzHour", MessageKeyKind::Number, &DazuvuzEntry::hour, nullptr, 0, true,
     WhenMissing::DamagesMessage},
    {"DazuvuzShowTime", MessageKeyKind::Number, &DazuvuzEntry::showDays, nullptr, 0, true,
     WhenMissing::DamagesMessage},
    {"DazuvuzShowEveryTime", MessageKeyKind::Number, &DazuvuzEntry::repeatMinutes, nullptr, 0, true,
     WhenMissing::DamagesMessage},
    {"DazuvuzActive", MessageKeyKind::Flag, &DazuvuzEntry::active, nullptr, 0, false,
     WhenMissing::DamagesMessage},
    {"ShowEveryDay", MessageKeyKind::Flag, &DazuvuzEntry::everyDay, nullptr, 0, false,
     WhenMissing::DamagesMessage},
};
