#pragma once
#include "ListButtons.h"

#include <gtest/gtest.h>

#include <ostream>

// Which list buttons follow the entries and the selection, written once and run by two drivers:
// the model's rule alone (core_ListButtonsOfTheModel) and the real main dialog's buttons after
// it updates them (ui_ListButtonsInTheDialog).

struct ListButtonsCase {
    const char* name;
    int entries;
    bool selection;
    ListButtonStates expected;
};

// A failing case is named in gtest's message, not shown as bytes.
inline void PrintTo(const ListButtonsCase& buttonsCase, std::ostream* out) {
    *out << buttonsCase.name;
}

inline const ListButtonsCase kListButtonsCases[] = {
    {.name = "NoEntries", .entries = 0, .selection = false, .expected = {.addTakesFocus = true}},
    {.name = "EntriesNoSelection",
     .entries = 2,
     .selection = false,
     .expected = {.clearAllEnabled = true, .addTakesFocus = true}},
    {.name = "EntriesAndASelection",
     .entries = 2,
     .selection = true,
     .expected = {.editEnabled = true, .copyEnabled = true, .deleteEnabled = true, .clearAllEnabled = true}},
    {.name = "OneEntrySelected",
     .entries = 1,
     .selection = true,
     .expected = {.editEnabled = true, .copyEnabled = true, .deleteEnabled = true, .clearAllEnabled = true}},
    {.name = "AFullTableSelected",
     .entries = 100,
     .selection = true,
     .expected = {.editEnabled = true, .copyEnabled = true, .deleteEnabled = true, .clearAllEnabled = true}},
    // A selected line is enough for Delete, though nothing else is enabled.
    {.name = "ASelectedLineWithoutEntries",
     .entries = 0,
     .selection = true,
     .expected = {.deleteEnabled = true, .addTakesFocus = true}},
};

inline std::string ListButtonsTestName(const ::testing::TestParamInfo<ListButtonsCase>& info) {
    return info.param.name;
}

inline void ExpectListButtons(const ListButtonStates& got, const ListButtonStates& expected) {
    EXPECT_EQ(got.editEnabled, expected.editEnabled);
    EXPECT_EQ(got.copyEnabled, expected.copyEnabled);
    EXPECT_EQ(got.deleteEnabled, expected.deleteEnabled);
    EXPECT_EQ(got.clearAllEnabled, expected.clearAllEnabled);
    EXPECT_EQ(got.addTakesFocus, expected.addTakesFocus);
}
