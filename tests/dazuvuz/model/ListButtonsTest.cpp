/*
 * Runs the shared button cases against ListButtonsFor alone, without a dialog, so a failure here
 * points at the rule and not at the window code.
 */
#include "ListButtonsCases.h"

#include <gtest/gtest.h>

namespace {
class ListButtonsOfTheModel : public ::testing::TestWithParam<ListButtonsCase> {};
} // namespace

// The cases shared with the dialog's tests (ListButtonsCases.h).
TEST_P(ListButtonsOfTheModel, FollowTheEntryCountAndTheSelection) {
    ExpectListButtons(ListButtonsFor(GetParam().entries, GetParam().selection), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(, ListButtonsOfTheModel, ::testing::ValuesIn(kListButtonsCases),
                         ListButtonsTestName);
