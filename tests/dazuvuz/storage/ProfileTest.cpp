#include "Profile.h"
#include "EntryMaker.h"
#include "FakeClock.h"
#include "MemoryProfileStore.h"
#include "ProfileKeys.h"
#include "RecordingPrompts.h"
#include "StartupRepairCases.h"
#include "StoreSeeding.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {
// "Message n" with "Text n", on 1 January 2026 at 00:00.
DazuvuzEntry NumberedMessage(int n) {
    DazuvuzEntry entry = MakeEntry("Message " + std::to_string(n), 2026, 1, 1, 0, 0);
    CopyToFixed(entry.text, "Text " + std::to_string(n));
    return entry;
}

// Overload for the numbered message, so that message i carries its own index in name and text and
// a mix-up between records can be seen.
void StoreMessage(MemoryProfileStore& store, int i) {
    StoreMessage(store, i, NumberedMessage(i));
}

// Seeds a sound store with matching count and records. Loading it unchanged shows no box and
// commits nothing, so whatever a test observes comes from its own damage.
MemoryProfileStore StoreWith(int count) {
    MemoryProfileStore store;
    StoreOptions(store, count);
    for (int i = 0; i < count; ++i)
        StoreMessage(store, i);
    return store;
}

// Boxes pile up in prompts over the load and later saves, so an expected list covers everything
// since the object was made. A second load meant to start clean needs a new Loaded.
struct Loaded {
    DazuvuzState state;
    RecordingPrompts prompts;
    FakeClock clock;
    void Load(MemoryProfileStore& store) { LoadProfile(state, store, prompts, clock); }
};
} // namespace

// No box may appear, yet the defaults must end up in the store as well as in the state. The
// fallback -9 is not an expected value anywhere, so a missing key cannot pass for a stored 0 or 1.
TEST(LoadProfile, EmptyStoreIsAFirstStart) {
    MemoryProfileStore store;
    Loaded loaded;
    loaded.Load(store);
    EXPECT_TRUE(loaded.prompts.boxes.empty());
    EXPECT_EQ(loaded.state.messagesActivated, 1);
    EXPECT_EQ(loaded.state.showTooltips, 1);
    EXPECT_EQ(loaded.state.confirmDeletions, 1);
    EXPECT_EQ(loaded.state.showMinimized, 0);
    EXPECT_EQ(loaded.state.table.count, 0);
    EXPECT_EQ(store.GetProfileInt("Configuration", "Activated messages", -9), 1);
    EXPECT_EQ(store.GetProfileInt("Configuration", "Tooltips", -9), 1);
    EXPECT_EQ(store.GetProfileInt("Configuration", "Show warnings", -9), 1);
    EXPECT_EQ(store.GetProfileInt("Configuration", "Show minimized", -9), 0);
    EXPECT_EQ(store.GetProfileInt("Configuration", "Number of messages", -9), 0);
    EXPECT_EQ(loaded.state.lastDay, 1);
}

// 100 is the largest count accepted; 101 is refused in the repair test. Day 45 is kept as it
// stands, while an active value of 5 becomes 1.
TEST(LoadProfile, StoredValuesAreLoadedWithoutRangeChecks) {
    MemoryProfileStore store = StoreWith(100);
    store.Set("Dazuvuzs", "DazuvuzDay7", 45);
    store.Set("Dazuvuzs", "DazuvuzActive8", 5);
    store.Set("Dazuvuzs", "ShowEveryDay9", 0);
    Loaded loaded;
    loaded.clock.Set(CTime(2026, 5, 6, 7, 8, 9));
    loaded.Load(store);
    EXPECT_TRUE(loaded.prompts.boxes.empty());
    ASSERT_EQ(loaded.state.table.count, 100);
    // The time comes from the clock at load, not from the store, which is why the clock is set
    // before Load is called.
    EXPECT_EQ(loaded.state.table.entries[99].lastShownTime.GetTime(), CTime(2026, 5, 6, 7, 8, 9).GetTime());
    EXPECT_EQ(loaded.state.table.entries[7].day, 45);
    EXPECT_EQ(loaded.state.table.entries[8].active, 1);
    EXPECT_STREQ(loaded.state.table.entries[99].name, "Message 99");
    EXPECT_EQ(loaded.state.table.entries[99].armed, 1);
    EXPECT_EQ(loaded.state.table.entries[99].awaitingRepeat, 0);
    EXPECT_EQ(store.commitCount, 0) << "nothing repaired, nothing written";
}

namespace {
// The profile over a store in memory: it counts the store's commits and keeps its damaged copies.
class InMemory final : public StartupRepairDriver {
public:
    void Start(const std::vector<KeyChange>& damage) override {
        store = StoreWith(3);
        store.refuseDamagedCopy = refuseCopy;
        for (const KeyChange& change : damage) {
            if (change.value)
                store.Set(change.section, change.key, *change.value);
            else
                store.Erase(change.section, change.key);
        }
        asItWas = store.Values();
        loaded.Load(store);
    }
    const DazuvuzState& State() override { return loaded.state; }
    const RecordingPrompts& Prompts() override { return loaded.prompts; }
    std::optional<bool> Saved() override { return store.commitCount > 0; }
    int StoredCount() override {
        return store.GetProfileInt(kConfigurationSection, kNumberOfMessagesKey, -9);
    }
    bool StillHolds(const std::string& section, const std::string& key) override {
        return store.Has(section, key);
    }
    int DamagedCopies() override { return static_cast<int>(store.damagedCopies.size()); }
    bool DamagedCopyIsTheStoreAsItWas() override { return store.damagedCopies.back() == asItWas; }
    void RefuseTheDamagedCopy() override { refuseCopy = true; }
    std::string DamagedCopyName() override { return store.DamagedCopyName(); }
    // The store in memory takes a save's writes before its commit is refused: after a save it
    // cannot tell.
    std::optional<bool> StoreIsAsItWas() override {
        if (store.commitCount > 0)
            return std::nullopt;
        return store.Values() == asItWas;
    }
    int SaveAnOptionToggle() override {
        loaded.state.showTooltips = 0;
        return SaveProfile(loaded.state, store, loaded.prompts);
    }

private:
    MemoryProfileStore store;
    bool refuseCopy = false;
    std::map<MemoryProfileStore::Key, MemoryProfileStore::Value> asItWas;
    Loaded loaded;
};

class StartupRepairsInMemory : public ::testing::TestWithParam<StartupRepairCase> {};
class CopyNotMadeInMemory : public ::testing::TestWithParam<CopyNotMadeCase> {};
} // namespace

// The cases shared with the store file's tests (StartupRepairCases.h).
TEST_P(StartupRepairsInMemory, Case) {
    InMemory driver;
    RunStartupRepairCase(driver, GetParam());
}
INSTANTIATE_TEST_SUITE_P(, StartupRepairsInMemory, ::testing::ValuesIn(kStartupRepairCases),
                         StartupRepairTestName<StartupRepairCase>);

TEST_P(CopyNotMadeInMemory, Case) {
    InMemory driver;
    RunCopyNotMadeCase(driver, GetParam());
}
INSTANTIATE_TEST_SUITE_P(, CopyNotMadeInMemory, ::testing::ValuesIn(kCopyNotMadeCases),
                         StartupRepairTestName<CopyNotMadeCase>);

// Stores written before any key was added hold all eleven; one of them missing, or holding
// what stands for absent, drops every message, as it always has.
TEST(LoadProfile, EveryKeyOfTheFirstStoresIsNeededByItsMessage) {
    const std::pair<const char*, MemoryProfileStore::Value> keys[] = {
        {"DazuvuzName", std::string()},
        {"DazuvuzText", std::string()},
        {"DazuvuzDay", -1},
        {"DazuvuzMonth", -1},
        {"DazuvuzYear", -1},
        {"DazuvuzMinute", -1},
        {"DazuvuzHour", -1},
        {"DazuvuzShowTime", -1},
        {"DazuvuzShowEveryTime", -1},
        {"DazuvuzActive", 2},
        {"ShowEveryDay", 2},
    };
    for (const auto& [prefix, absentMark] : keys) {
        for (const bool erased : {true, false}) {
            SCOPED_TRACE(std::string(prefix) + (erased ? " absent" : " holding the mark of absence"));
            MemoryProfileStore store = StoreWith(3);
            const std::string key = prefix + std::string("1");
            ASSERT_TRUE(store.Has("Dazuvuzs", key));
            if (erased)
                store.Erase("Dazuvuzs", key);
            else
                store.Set("Dazuvuzs", key, absentMark);
            Loaded loaded;
            loaded.Load(store);
            EXPECT_EQ(loaded.prompts.Texts(), std::vector<std::string>{kCorrupt});
            EXPECT_EQ(loaded.state.table.count, 0);
        }
    }
}

// A stored 0 is a valid choice and stays 0 without a repair. Tooltips accept 1 as on, and 7 loads
// as off, unlike a message's active flag, where 5 loads as 1.
TEST(LoadProfile, OptionValues) {
    MemoryProfileStore store = StoreWith(1);
    store.Set("Configuration", "Activated messages", 0);
    store.Set("Configuration", "Tooltips", 7);
    store.Set("Configuration", "Show warnings", 0);
    store.Set("Configuration", "Show minimized", 1);
    Loaded loaded;
    loaded.Load(store);
    EXPECT_EQ(loaded.state.messagesActivated, 0);
    EXPECT_EQ(loaded.state.showTooltips, 0);
    EXPECT_EQ(loaded.state.confirmDeletions, 0);
    EXPECT_EQ(loaded.state.showMinimized, 1);
}

// With no messages in the store, a stored 0 for activation is turned back to 1 and written back,
// without a box. With one message, as in the test above, the 0 is kept.
TEST(LoadProfile, ZeroMessagesActivatesMessages) {
    MemoryProfileStore store = StoreWith(0);
    store.Set("Configuration", "Activated messages", 0);
    Loaded loaded;
    loaded.Load(store);
    EXPECT_TRUE(loaded.prompts.boxes.empty());
    EXPECT_EQ(loaded.state.messagesActivated, 1);
    EXPECT_EQ(store.GetProfileInt("Configuration", "Activated messages", -9), 1);
}

// The name is 198 + 2 + 2 = 202 bytes. The first umlaut takes bytes 199 and 200 and does not fit
// whole; cutting inside it would leave half a UTF-8 character, so the name ends at 198. The text
// of 5000 single-byte characters is cut to 999. Neither cut counts as damage.
TEST(LoadProfile, OverlongNameAndTextAreCutOnCharacterBoundaries) {
    MemoryProfileStore store = StoreWith(1);
    std::string name(198, 'n');
    name += "\xC3\xBC\xC3\xBC"; // the first umlaut would end at byte 200
    store.Set("Dazuvuzs", "DazuvuzName0", name);
    store.Set("Dazuvuzs", "DazuvuzText0", std::string(5000, 't'));
    Loaded loaded;
    loaded.Load(store);
    EXPECT_TRUE(loaded.prompts.boxes.empty());
    ASSERT_EQ(loaded.state.table.count, 1);
    EXPECT_EQ(std::string(loaded.state.table.entries[0].name), std::string(198, 'n'));
    EXPECT_EQ(std::string(loaded.state.table.entries[0].text).size(), 999u);
}

TEST(LoadProfile, WithoutATableNothingIsReadOrOverwritten) {
    MemoryProfileStore store = StoreWith(3);
    const auto before = store.Values();
    DazuvuzState state;
    RecordingPrompts prompts;
    FakeClock clock;
    // The last argument stands in for the allocation of the table and returns null. The load must
    // then stop before it writes, since an empty table saved as the user's data would lose the
    // three messages.
    LoadProfile(state, store, prompts, clock, [](std::size_t) -> DazuvuzEntry* { return nullptr; });
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Out of memory!"});
    EXPECT_EQ(state.globalError, 1);
    EXPECT_EQ(state.table.count, 0);
    EXPECT_EQ(store.Values(), before);

    // An option toggle still saves: only the four options, never the count or the messages.
    state.showTooltips = 0;
    SaveProfile(state, store, prompts);
    EXPECT_EQ(store.GetProfileInt("Configuration", "Tooltips", -9), 0);
    // The count in memory is 0 because no table exists. Writing it would make the next load find
    // no messages, so the stored 3 has to survive this save.
    EXPECT_EQ(store.GetProfileInt("Configuration", "Number of messages", -9), 3);
    EXPECT_TRUE(store.Has("Dazuvuzs", "DazuvuzName2"));
}

// One save shows one box however much goes wrong in it, but a failure does not silence the next
// save: two failed saves give two boxes.
TEST(SaveProfile, RefusedWritesAreReportedOncePerSave) {
    MemoryProfileStore store = StoreWith(2);
    Loaded loaded;
    loaded.Load(store);
    store.refuseFromWrite = 1;
    // Reset so that the check below counts the writes of this save and not earlier ones.
    store.writeCount = 0;
    EXPECT_EQ(SaveProfile(loaded.state, store, loaded.prompts), 0);
    EXPECT_EQ(loaded.prompts.Texts(), std::vector<std::string>{kSaveError});
    EXPECT_EQ(loaded.state.globalError, 1);
    EXPECT_EQ(store.writeCount, 1) << "the first failing option write skips everything after it";
    EXPECT_EQ(SaveProfile(loaded.state, store, loaded.prompts), 0);
    EXPECT_EQ(loaded.prompts.boxes.size(), 2u);
}

// Records fail independently. The refused text of message 0 ends that record, so its day and
// every-day flag keep their old values, while the refused active flag of message 1 lets the rest
// of its record through.
TEST(SaveProfile, FailureSkipsTheRestOfOneRecordOnly) {
    MemoryProfileStore store = StoreWith(2);
    Loaded loaded;
    loaded.Load(store);
    loaded.state.table.entries[0].day = 17;
    loaded.state.table.entries[1].day = 18;
    loaded.state.table.entries[0].everyDay = 1;
    loaded.state.table.entries[1].everyDay = 1;
    store.refusedKeys = {{"DazuvuzText0", true}, {"DazuvuzActive1", true}};
    EXPECT_EQ(SaveProfile(loaded.state, store, loaded.prompts), 0);
    EXPECT_EQ(loaded.prompts.boxes.size(), 1u);
    // 1 is the seeded day; the changed value 17 never reached the store because the text is
    // written before the day.
    EXPECT_EQ(store.GetProfileInt("Dazuvuzs", "DazuvuzDay0", -9), 1) << "rest of record 0 skipped";
    EXPECT_EQ(store.GetProfileInt("Dazuvuzs", "ShowEveryDay0", -9), 0);
    EXPECT_EQ(store.GetProfileInt("Dazuvuzs", "DazuvuzDay1", -9), 18) << "record 1 still written";
    EXPECT_EQ(store.GetProfileInt("Dazuvuzs", "ShowEveryDay1", -9), 1)
        << "a failed active flag does not skip it";
}

// Here the single writes go through and the commit is what fails. SaveProfile must still return 0,
// or the user would believe that unsaved data was kept.
TEST(SaveProfile, FailedCommitCountsAsFailedWrite) {
    MemoryProfileStore store = StoreWith(1);
    Loaded loaded;
    loaded.Load(store);
    store.refuseCommit = true;
    EXPECT_EQ(SaveProfile(loaded.state, store, loaded.prompts), 0);
    EXPECT_EQ(loaded.prompts.Texts(), std::vector<std::string>{kSaveError});
    EXPECT_EQ(loaded.state.globalError, 1);
}

// The count decides how many messages exist. Keys past it are neither deleted by a save nor read
// by a load, so three old names remain while a fresh load finds two messages.
TEST(SaveProfile, ShrunkTableLeavesOldKeysBehind) {
    MemoryProfileStore store = StoreWith(5);
    Loaded loaded;
    loaded.Load(store);
    loaded.state.table.count = 2;
    loaded.state.table.entries[0].active = 7; // anything but exactly 1 is written as 0
    EXPECT_EQ(SaveProfile(loaded.state, store, loaded.prompts), 1);
    EXPECT_EQ(store.GetProfileInt("Configuration", "Number of messages", -9), 2);
    EXPECT_EQ(store.GetProfileInt("Dazuvuzs", "DazuvuzActive0", -9), 0);
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(store.Has("Dazuvuzs", "DazuvuzName" + std::to_string(i)));
    Loaded again;
    again.Load(store);
    EXPECT_EQ(again.state.table.count, 2);
}

TEST(LoadProfile, AStoreWithoutAUsableCountIsDamagedUnlessItIsEmpty) {
    struct Row {
        const char* name;
        std::function<void(MemoryProfileStore&)> damage;
    };
    const Row rows[] = {
        {.name = "count missing",
         .damage = [](MemoryProfileStore& s) { s.Erase("Configuration", "Number of messages"); }},
        {.name = "count -1",
         .damage = [](MemoryProfileStore& s) { s.Set("Configuration", "Number of messages", -1); }},
        {.name = "count -7",
         .damage = [](MemoryProfileStore& s) { s.Set("Configuration", "Number of messages", -7); }},
        {.name = "nothing but one message key",
         .damage =
             [](MemoryProfileStore& s) {
                 MemoryProfileStore only;
                 only.Set("Dazuvuzs", "DazuvuzText0", std::string("only copy"));
                 s = only;
             }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryProfileStore store = StoreWith(3);
        store.Set("Configuration", "Tooltips", 0);
        row.damage(store);
        Loaded loaded;
        loaded.Load(store);
        ASSERT_FALSE(loaded.prompts.boxes.empty()) << "never a silent first start";
        EXPECT_EQ(loaded.prompts.Texts().front(), kCorrupt);
        EXPECT_EQ(store.damagedCopies.size(), 1u);
        EXPECT_EQ(loaded.state.table.count, 0);
        EXPECT_EQ(store.GetProfileInt("Configuration", "Number of messages", -9), 0);
        EXPECT_TRUE(store.Has("Dazuvuzs", "DazuvuzText0")) << "the old keys stay";
    }
}

TEST(LoadProfile, AStoreWithoutAnyMessageIsKeptBesideAndStartsAsAFirstStart) {
    struct Row {
        const char* name;
        std::function<void(MemoryProfileStore&)> fill;
    };
    const Row rows[] = {
        {.name = "the tooltip flag alone",
         .fill = [](MemoryProfileStore& s) { s.Set("Configuration", "Tooltips", 0); }},
        {.name = "count -1 beside the four options",
         .fill =
             [](MemoryProfileStore& s) {
                 StoreOptions(
                     s, -1,
                     {.messagesActivated = 0, .showTooltips = 0, .confirmDeletions = 0, .showMinimized = 1});
             }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryProfileStore store;
        row.fill(store);
        const auto before = store.Values();
        Loaded loaded;
        loaded.Load(store);
        EXPECT_TRUE(loaded.prompts.boxes.empty()) << "no message was there to be deleted";
        ASSERT_EQ(store.damagedCopies.size(), 1u);
        EXPECT_EQ(store.damagedCopies.front(), before);
        EXPECT_EQ(loaded.state.globalError, 0);
        EXPECT_EQ(loaded.state.messagesActivated, 1);
        EXPECT_EQ(loaded.state.showTooltips, 1);
        EXPECT_EQ(loaded.state.confirmDeletions, 1);
        EXPECT_EQ(loaded.state.showMinimized, 0);
        EXPECT_EQ(store.GetProfileInt("Configuration", "Tooltips", -9), 1);
        EXPECT_EQ(store.GetProfileInt("Configuration", "Show minimized", -9), 0);
        EXPECT_EQ(store.GetProfileInt("Configuration", "Number of messages", -9), 0);

        // Without that copy it starts as a first start all the same: no message of the user's
        // is lost, and a refusal would come back at every start.
        MemoryProfileStore refusing;
        row.fill(refusing);
        refusing.refuseDamagedCopy = true;
        Loaded started;
        started.Load(refusing);
        EXPECT_TRUE(started.prompts.boxes.empty());
        EXPECT_EQ(started.state.globalError, 0);
        EXPECT_EQ(started.state.showTooltips, 1);
        EXPECT_EQ(refusing.commitCount, 1);
        EXPECT_EQ(refusing.GetProfileInt("Configuration", "Tooltips", -9), 1);
        EXPECT_EQ(refusing.GetProfileInt("Configuration", "Number of messages", -9), 0);
        EXPECT_EQ(SaveProfile(started.state, refusing, started.prompts), 1) << "later saves go through";
    }
}
