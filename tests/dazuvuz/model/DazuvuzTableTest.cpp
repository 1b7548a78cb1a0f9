/*
 * Exercises the entry table (append, remove, failed allocation) and CopyEntry, which copies one
 * record over another. The table tests call Allocate first and go through Append, so they also fix
 * what Append does to a record on its way in. The CopyEntry tests look at raw bytes, since the two
 * texts and the rest of the record follow different rules.
 */
#include "DazuvuzTable.h"
#include "EntryMaker.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

TEST(DazuvuzTable, RemoveKeepsOrderOfTheRest) {
    DazuvuzTable table;
    ASSERT_TRUE(table.Allocate());
    for (const char* name : {"a", "b", "c"})
        table.Append(MakeEntry(name));
    table.RemoveAt(0);
    ASSERT_EQ(table.count, 2);
    EXPECT_STREQ(table.entries[0].name, "b");
    EXPECT_STREQ(table.entries[1].name, "c");
}

TEST(DazuvuzTable, AppendArmsAndStopsAtCapacity) {
    DazuvuzTable table;
    ASSERT_TRUE(table.Allocate());
    DazuvuzEntry entry = MakeEntry("x");
    entry.armed = 0;
    // 101 appends go one past the last slot, index 99; the extra one is dropped without an error.
    // The entry goes in with armed 0 and has to come out with 1.
    for (int i = 0; i < 101; ++i)
        table.Append(entry);
    EXPECT_EQ(table.count, DazuvuzTable::capacity);
    EXPECT_EQ(table.entries[99].armed, 1);
}

TEST(DazuvuzTable, FailedAllocationLeavesNoTable) {
    DazuvuzTable table;
    EXPECT_FALSE(table.Allocate([](std::size_t) -> DazuvuzEntry* { return nullptr; }));
    EXPECT_EQ(table.tableAllocated, 0);
    // With tableAllocated at 0, Append must return without touching the missing array.
    table.Append(MakeEntry("x"));
    EXPECT_EQ(table.count, 0);
}

TEST(CopyEntry, CopiesRunTimeFieldsAndKeepsBytesBehindTheTerminator) {
    DazuvuzEntry destination = MakeEntry("a much longer name");
    DazuvuzEntry source = MakeEntry("short");
    source.armed = 0;
    source.awaitingRepeat = 1;
    source.lastShownTime = CTime(12345);
    CopyEntry(&destination, source);
    EXPECT_STREQ(destination.name, "short");
    // "short" and its terminator fill bytes 0 to 5, so byte 7 on still holds "longer name" from
    // the old text.
    EXPECT_EQ(std::memcmp(destination.name + 7, "longer name", 11), 0);
    EXPECT_EQ(destination.armed, 0);
    EXPECT_EQ(destination.awaitingRepeat, 1);
    EXPECT_EQ(destination.lastShownTime, CTime(12345));
}

// Everything behind the two texts arrives byte for byte, so a field added to the record is
// copied without anyone naming it.
TEST(CopyEntry, CopiesEveryByteBehindTheTexts) {
    DazuvuzEntry source;
    std::memset(&source, 0x5a, sizeof source);
    source.name[0] = '\0';
    source.text[0] = '\0';
    DazuvuzEntry destination;
    std::memset(&destination, 0xa5, sizeof destination);
    CopyEntry(&destination, source);
    // Checking starts at the first byte after the text array and runs to the end of the record,
    // padding included.
    const std::size_t behindTexts = offsetof(DazuvuzEntry, text) + DazuvuzEntry::textSize;
    const auto* copied = reinterpret_cast<const unsigned char*>(&destination);
    for (std::size_t i = behindTexts; i < sizeof destination; ++i)
        ASSERT_EQ(copied[i], 0x5a) << "byte " << i;
}

TEST(CopyEntry, TextsWithoutTerminatorAreCutToTheirLastByte) {
    DazuvuzEntry source = MakeEntry("x");
    std::memset(source.name, 'n', sizeof source.name);
    std::memset(source.text, 't', sizeof source.text);
    DazuvuzEntry destination = MakeEntry("y");
    CopyEntry(&destination, source);
    EXPECT_EQ(std::string(destination.name), std::string(199, 'n'));
    EXPECT_EQ(std::string(destination.text), std::string(999, 't'));
}
