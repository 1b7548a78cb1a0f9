#pragma once
#include "DazuvuzState.h"
#include "MemoryProfileStore.h"
#include "ProfileKeys.h"
#include "RecordingPrompts.h"
#include "RepairTexts.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The repairs a start makes to a damaged store, written once and run by two drivers: the
// profile over a store in memory (core_StartupRepairsInMemory) and over a real store file
// (core_StartupRepairsInAFile). Each case damages the store that a save of three messages
// ("Message n" with "Text n") leaves, starts the program over it, and judges what the user was
// told and what was loaded and written back.

// One key of the saved store changed (a value) or taken out (nullopt).
struct KeyChange {
    std::string section;
    std::string key;
    std::optional<MemoryProfileStore::Value> value = std::nullopt;
};

class StartupRepairDriver {
public:
    StartupRepairDriver() = default;
    virtual ~StartupRepairDriver() = default;
    StartupRepairDriver(const StartupRepairDriver&) = delete;
    StartupRepairDriver& operator=(const StartupRepairDriver&) = delete;

    // A start over the saved store with these changes made to it.
    virtual void Start(const std::vector<KeyChange>& damage) = 0;
    virtual const DazuvuzState& State() = 0;
    virtual const RecordingPrompts& Prompts() = 0;
    // Whether the start wrote the store back, where the driver can tell (a file cannot: nullopt).
    virtual std::optional<bool> Saved() = 0;
    // The message count the store holds now.
    virtual int StoredCount() = 0;
    virtual bool StillHolds(const std::string& section, const std::string& key) = 0;
    // How many copies of the store as it was were kept beside, and whether the last one is that.
    virtual int DamagedCopies() = 0;
    virtual bool DamagedCopyIsTheStoreAsItWas() = 0;

    // Before Start: the copy of the store as it was cannot be made.
    virtual void RefuseTheDamagedCopy() = 0;
    virtual std::string DamagedCopyName() = 0;
    // Whether the store holds what it held before the start, where the driver can tell.
    virtual std::optional<bool> StoreIsAsItWas() = 0;
    // The user switches the tooltips off, which saves: what the save returned.
    virtual int SaveAnOptionToggle() = 0;
};

struct StartupOptions {
    int messagesActivated;
    int showTooltips;
    int confirmDeletions;
    int showMinimized;
};

struct StartupRepairCase {
    const char* name;
    std::vector<KeyChange> damage;
    std::vector<std::string> boxes = {};
    int count = 0; // messages loaded, and the count the store holds afterwards
    bool saved = false;
    bool damagedCopy = false;
    std::optional<StartupOptions> options = std::nullopt; // as loaded, where given
};

// A failing case is named in gtest's message, not shown as bytes.
inline void PrintTo(const StartupRepairCase& repairCase, std::ostream* out) {
    *out << repairCase.name;
}

inline const StartupRepairCase kStartupRepairCases[] = {
    {.name = "hour of message 1 missing",
     .damage = {{kMessagesSection, "DazuvuzHour1"}},
     .boxes = {kCorrupt},
     .saved = true,
     .damagedCopy = true},
    {.name = "empty text",
     .damage = {{kMessagesSection, "DazuvuzText2", std::string()}},
     .boxes = {kCorrupt},
     .saved = true,
     .damagedCopy = true},
    {.name = "active flag stored as 2",
     .damage = {{kMessagesSection, "DazuvuzActive2", 2}},
     .boxes = {kCorrupt},
     .saved = true,
     .damagedCopy = true},
    {.name = "two corrupt messages, one box",
     .damage = {{kMessagesSection, "DazuvuzActive0", 2}, {kMessagesSection, "DazuvuzDay2", -1}},
     .boxes = {kCorrupt},
     .saved = true,
     .damagedCopy = true},
    {.name = "101 messages",
     .damage = {{kConfigurationSection, kNumberOfMessagesKey, 101}},
     .boxes = {kTooLarge},
     .saved = true,
     .damagedCopy = true},
    {.name = "count stored but no number",
     .damage = {{kConfigurationSection, kNumberOfMessagesKey, std::string("three")}},
     .boxes = {kCorrupt},
     .saved = true,
     .damagedCopy = true},
    {.name = "activation state missing",
     .damage = {{kConfigurationSection, "Activated messages"}},
     .boxes = {kActivationMissing},
     .count = 3,
     .saved = true},
    {.name = "tooltips 7: off, silently", .damage = {{kConfigurationSection, "Tooltips", 7}}, .count = 3},
    {.name = "all four options missing",
     .damage = {{kConfigurationSection, "Activated messages"},
                {kConfigurationSection, "Tooltips"},
                {kConfigurationSection, "Show warnings"},
                {kConfigurationSection, "Show minimized"}},
     .boxes = {kActivationMissing, kTooltipMissing, kWarningsMissing, kMinimizedMissing},
     .count = 3,
     .saved = true,
     .options =
         StartupOptions{
             .messagesActivated = 0, .showTooltips = 1, .confirmDeletions = 1, .showMinimized = 0}},
};

inline void RunStartupRepairCase(StartupRepairDriver& d, const StartupRepairCase& c) {
    d.Start(c.damage);
    const DazuvuzState& state = d.State();
    EXPECT_EQ(d.Prompts().Texts(), c.boxes);
    for (const auto& box : d.Prompts().boxes) {
        EXPECT_EQ(box.title, "Error");
        EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
    }
    EXPECT_EQ(d.Prompts().beeps.size(), c.boxes.size());
    EXPECT_EQ(state.globalError, 0) << "a damaged store is repaired, not a reason to stop";
    EXPECT_EQ(state.table.count, c.count);
    if (state.table.count > 0) {
        EXPECT_LE(std::string(state.table.entries[0].name).size(), 199u);
    }
    if (c.options) {
        EXPECT_EQ((std::vector<int>{state.messagesActivated, state.showTooltips, state.confirmDeletions,
                                    state.showMinimized}),
                  (std::vector<int>{c.options->messagesActivated, c.options->showTooltips,
                                    c.options->confirmDeletions, c.options->showMinimized}));
    }
    if (const std::optional<bool> saved = d.Saved()) {
        EXPECT_EQ(*saved, c.saved);
    }
    EXPECT_EQ(d.StoredCount(), c.count);
    // Keys of dropped messages stay in the store, and a copy of the store as it was.
    EXPECT_TRUE(d.StillHolds(kMessagesSection, "DazuvuzName0"));
    ASSERT_EQ(d.DamagedCopies(), c.damagedCopy ? 1 : 0);
    if (c.damagedCopy) {
        EXPECT_TRUE(d.DamagedCopyIsTheStoreAsItWas());
    }
}

// A repair whose copy of the store as it was cannot be made: the user is told, and nothing is
// saved until the program is started again, for the damaged store is the only copy.
struct CopyNotMadeCase {
    const char* name;
    std::vector<KeyChange> damage;
    std::string repairBox;
};

inline void PrintTo(const CopyNotMadeCase& copyCase, std::ostream* out) {
    *out << copyCase.name;
}

inline const CopyNotMadeCase kCopyNotMadeCases[] = {
    {.name = "hour of message 1 missing",
     .damage = {{kMessagesSection, "DazuvuzHour1"}},
     .repairBox = kCorrupt},
    {.name = "101 messages",
     .damage = {{kConfigurationSection, kNumberOfMessagesKey, 101}},
     .repairBox = kTooLarge},
};

inline void RunCopyNotMadeCase(StartupRepairDriver& d, const CopyNotMadeCase& c) {
    d.RefuseTheDamagedCopy();
    d.Start(c.damage);
    EXPECT_EQ(d.Prompts().Texts(), (std::vector<std::string>{c.repairBox, CopyNotMade(d.DamagedCopyName())}));
    EXPECT_EQ(d.State().globalError, 1);
    if (const std::optional<bool> saved = d.Saved()) {
        EXPECT_FALSE(*saved);
    }
    EXPECT_EQ(d.StoreIsAsItWas(), true) << "the damaged store is the only copy";

    EXPECT_EQ(d.SaveAnOptionToggle(), 0) << "the store refuses later saves";
    EXPECT_EQ(d.Prompts().Texts().back(), kSaveError);
    EXPECT_NE(d.StoreIsAsItWas(), false);
}

// The case's name as a test's name: its letters and digits, each run of others an underscore.
template <typename Case> std::string StartupRepairTestName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c) {
        const bool alnum = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        if (alnum)
            name += *c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    return name;
}
