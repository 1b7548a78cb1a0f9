/*
 * Checks which of the list's buttons ListButtonsFor enables, and whether Add takes the focus, for
 * a number of entries with or without a selection. One table of rows drives a single loop, which
 * compares the five flags of the result one by one.
 */
#include "ListButtons.h"

#include <gtest/gtest.h>

TEST(ListButtons, FollowTheEntryCountAndTheSelection) {
    struct Row {
        const char* name;
        int entries;
        bool selection;
        ListButtonStates expected;
    };
    // Flags a row leaves out keep the default of ListButtonStates and are compared as well, so a
    // button enabled by mistake fails the row.
    const Row rows[] = {
        {"no entries", 0, false, {.addTakesFocus = true}},
        {"entries, no selection", 2, false, {.clearAllEnabled = true, .addTakesFocus = true}},
        {"entries and a selection",
         2,
         true,
         {.editEnabled = true, .copyEnabled = true, .deleteEnabled = true, .clearAllEnabled = true}},
        {"one entry, selected",
         1,
         true,
         {.editEnabled = true, .copyEnabled = true, .deleteEnabled = true, .clearAllEnabled = true}},
        {"a full table, selected",
         100,
         true,
         {.editEnabled = true, .copyEnabled = true, .deleteEnabled = true, .clearAllEnabled = true}},
        // A selected line is enough for Delete, though nothing else is enabled.
        {"a selected line without entries", 0, true, {.deleteEnabled = true, .addTakesFocus = true}},
    };
    for (const Row& row : rows) {
        // Puts the row's name into a failure message, as the checks below are the same lines for
        // each row.
        SCOPED_TRACE(row.name);
        const ListButtonStates got = ListButtonsFor(row.entries, row.selection);
        EXPECT_EQ(got.editEnabled, row.expected.editEnabled);
        EXPECT_EQ(got.copyEnabled, row.expected.copyEnabled);
        EXPECT_EQ(got.deleteEnabled, row.expected.deleteEnabled);
        EXPECT_EQ(got.clearAllEnabled, row.expected.clearAllEnabled);
        EXPECT_EQ(got.addTakesFocus, row.expected.addTakesFocus);
    }
}
