#include "FieldLabels.h"

#include <gtest/gtest.h>

TEST(FieldLabels, ALabelGivesItsFieldANameAndTheRangeItEndsWith) {
    struct Row {
        const char* label;
        const char* name;
        const char* range;
    };
    const Row rows[] = {
        {"Day (1 <= day <= 31):", "Day", "(1 <= day <= 31)"},
        {"Year (format YYYY):", "Year", "(format YYYY)"},
        {"Name of message:", "Name of message", ""},
        {"Show message every", "Show message every", ""},
        {"  Current messages:  ", "Current messages", ""},
        {"(only a range)", "(only a range)", ""},
        {"Costs (in euro) per day:", "Costs (in euro) per day", ""},
        {"", "", ""},
    };
    for (const Row& row : rows) {
        const LabelParts parts = SplitLabel(row.label);
        EXPECT_EQ(parts.name, row.name) << row.label;
        EXPECT_EQ(parts.range, row.range) << row.label;
    }
}

// In template order the label may come before or after its field; the layout decides.
TEST(FieldLabels, TheLabelIsTheStaticBesideTheFieldOrJustAboveIt) {
    using K = ControlKind;
    const DialogTemplate dialog{
        1,
        "Test",
        300,
        200,
        "MS Sans Serif",
        8,
        0,
        {
            {10, K::Edit, "", 20, 30, 100, 14},                               // 0: labelled from above
            {IDC_STATIC, K::Static, "Name:", 20, 20, 60, 8},                  // 1
            {IDC_STATIC, K::Static, "Day (1 <= day <= 31):", 150, 33, 70, 8}, // 2
            {11, K::Edit, "", 240, 30, 20, 14},                               // 3: labelled from the left
            {IDC_STATIC, K::Static, "days later.", 265, 33, 30, 8},           // 4: describes 3
            {12, K::Edit, "", 20, 80, 100, 14},                               // 5: nothing near
            {IDC_STATIC, K::Static, "", 20, 70, 60, 8},                       // 6: filled in later
            {IDC_STATIC, K::Static, "Far above:", 20, 40, 60, 8},             // 7: 32 units above 5
            {13, K::ListBox, "", 20, 120, 100, 40},                           // 8
            {IDC_STATIC, K::Static, "Hidden:", 20, 110, 60, 8, ControlStyle::Hidden},
            {IDC_STATIC, K::GroupBox, "Group", 10, 100, 280, 80},
        }};
    const std::vector<FieldLabel> labels = FieldLabels(dialog);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].field, 0u);
    EXPECT_EQ(labels[0].label, 1u);
    EXPECT_EQ(labels[0].name, "Name");
    EXPECT_EQ(labels[0].description, "");
    EXPECT_EQ(labels[1].field, 3u);
    EXPECT_EQ(labels[1].label, 2u);
    EXPECT_EQ(labels[1].name, "Day");
    EXPECT_EQ(labels[1].description, "(1 <= day <= 31) days later.");
}
