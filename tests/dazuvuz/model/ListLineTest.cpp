/*
 * Checks how table entries become lines of the list: FormatListLine builds name, tab and state,
 * FillList adds the lines to a list box, and NameOfListLine takes the name back out of a line. A
 * fake list box records the lines, so no window is needed.
 */
#include "ListLine.h"

#include "EntryMaker.h"
#include "FakeListBox.h"
#include "ListLineCases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FillList, AddsEveryLineInTableOrderUnlessAGlobalErrorIsSet) {
    struct Row {
        const char* name;
        std::vector<DazuvuzEntry> entries;
        int globalError;
        std::vector<std::string> expected;
    };
    // An inactive entry between two active ones, with names out of alphabetical order, shows that
    // the list is not sorted.
    DazuvuzEntry inactive = MakeEntry("Banana");
    inactive.active = 0;
    const Row rows[] = {
        {"no entries", {}, 0, {}},
        {"in table order, each with its state",
         {MakeEntry("cherry"), inactive, MakeEntry("apple")},
         0,
         {"cherry\tACTIVE", "Banana\tINACTIVE", "apple\tACTIVE"}},
        {"a global error leaves the list empty", {MakeEntry("cherry"), MakeEntry("apple")}, 1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DazuvuzState state;
        ASSERT_TRUE(state.table.Allocate());
        for (const DazuvuzEntry& entry : row.entries)
            state.table.Append(entry);
        // Set after the entries are in, so the empty list comes from the error and not from an
        // empty table.
        state.globalError = row.globalError;
        FakeListBox list;
        FillList(state, list);
        EXPECT_EQ(list.lines, row.expected);
    }
}

namespace {
class ListLineOfTheModel : public ::testing::TestWithParam<ListLineCase> {};
} // namespace

// The cases shared with the dialog's tests (ListLineCases.h).
TEST_P(ListLineOfTheModel, NameTabAndState) {
    DazuvuzEntry entry = MakeEntry(GetParam().entryName);
    entry.active = GetParam().active ? 1 : 0;
    const std::string line = FormatListLine(entry);
    EXPECT_EQ(line, GetParam().line);
    EXPECT_EQ(line.size(), GetParam().length);
}
INSTANTIATE_TEST_SUITE_P(, ListLineOfTheModel, ::testing::ValuesIn(kListLineCases), ListLineTestName);

TEST(ListLine, TheNameIsAllBeforeTheLastTab) {
    // Splitting at the first tab would give "a" for a name that holds a tab itself.
    EXPECT_EQ(NameOfListLine("a\tb\tACTIVE"), "a\tb");
}
