#include "MessageKeyReading.h"
#include "EntryMaker.h"
#include "MemoryProfileStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
// A table as a later version could declare it: the name still damages its message, three
// keys added since take a default.
const MessageKey kKeysWithDefaults[] = {
    {"Name", MessageKeyKind::Text, nullptr, NameBuffer, DazuvuzEntry::nameSize, true,
     WhenMissing::DamagesMessage},
    {"Text", MessageKeyKind::Text, nullptr, TextBuffer, DazuvuzEntry::textSize, true,
     WhenMissing::TakesDefault, 0, "No text"},
    {"Repeat", MessageKeyKind::Number, &DazuvuzEntry::repeatMinutes, nullptr, 0, true,
     WhenMissing::TakesDefault, 15},
    {"EveryDay", MessageKeyKind::Flag, &DazuvuzEntry::everyDay, nullptr, 0, false, WhenMissing::TakesDefault,
     1},
};

MemoryProfileStore StoreOfMessageFour() {
    MemoryProfileStore store;
    store.Set("Dazuvuzs", "Name4", std::string("stored name"));
    store.Set("Dazuvuzs", "Text4", std::string("stored text"));
    store.Set("Dazuvuzs", "Repeat4", 5);
    store.Set("Dazuvuzs", "EveryDay4", 0);
    return store;
}
} // namespace

TEST(MessageKeys, AMissingKeyWithADefaultTakesItAndKeepsTheMessage) {
    struct Row {
        const char* name;
        std::function<void(MemoryProfileStore&)> change;
        bool expectComplete;
        std::string expectText;
        int expectRepeat;
        int expectEveryDay;
    };
    const Row rows[] = {
        {"all stored", [](MemoryProfileStore&) {}, true, "stored text", 5, 0},
        {"keys with a default absent",
         [](MemoryProfileStore& s) {
             for (const char* key : {"Text4", "Repeat4", "EveryDay4"})
                 s.Erase("Dazuvuzs", key);
         },
         true, "No text", 15, 1},
        {"keys with a default holding what stands for absent",
         [](MemoryProfileStore& s) {
             s.Set("Dazuvuzs", "Text4", std::string());
             s.Set("Dazuvuzs", "Repeat4", -1);
             s.Set("Dazuvuzs", "EveryDay4", 2);
         },
         true, "No text", 15, 1},
        {"a flag of 7 is set", [](MemoryProfileStore& s) { s.Set("Dazuvuzs", "EveryDay4", 7); }, true,
         "stored text", 5, 1},
        {"the name absent damages the message, the rest still read",
         [](MemoryProfileStore& s) {
             s.Erase("Dazuvuzs", "Name4");
             s.Erase("Dazuvuzs", "Repeat4");
         },
         false, "stored text", 15, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryProfileStore store = StoreOfMessageFour();
        row.change(store);
        DazuvuzEntry entry = MakeEntry("before");
        EXPECT_EQ(ReadMessageKeys(store, 4, entry, kKeysWithDefaults), row.expectComplete);
        EXPECT_EQ(std::string(entry.text), row.expectText);
        EXPECT_EQ(entry.repeatMinutes, row.expectRepeat);
        EXPECT_EQ(entry.everyDay, row.expectEveryDay);
    }
}

TEST(MessageKeys, ADefaultTextIsCutToItsField) {
    const std::string longText(1500, 'd');
    const MessageKey keys[] = {
        {"Text", MessageKeyKind::Text, nullptr, TextBuffer, DazuvuzEntry::textSize, true,
         WhenMissing::TakesDefault, 0, longText.c_str()},
    };
    MemoryProfileStore store;
    DazuvuzEntry entry = MakeEntry("before");
    EXPECT_TRUE(ReadMessageKeys(store, 0, entry, keys));
    EXPECT_EQ(std::string(entry.text), std::string(999, 'd'));
}
