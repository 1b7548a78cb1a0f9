/*
 * Pins down how a label's text is split into a name and a range, and which static control is taken
 * as the label of which field. The first test feeds SplitLabel a table of texts; the second passes
 * a hand-built template to FieldLabels and compares the result by index into the template's
 * controls. No widget is created, so the positions in the template alone decide the pairing.
 */
#include "FieldLabels.h"

#include <gtest/gtest.h>

TEST(FieldLabels, ALabelGivesItsFieldANameAndTheRangeItEndsWith) {
    struct Row {
        const char* label;
        const char* name;
        const char* range;
    };
    // Only a bracket that ends the label is a range: one in the middle stays in the name, and a
    // text that is nothing but a bracket becomes the name. The final colon and the outer blanks
    // are dropped.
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
    // clang-format off
    const DialogTemplate dialog{
        .id = 1,
        .caption = "Test",
        .width = 300,
        .height = 200,
        .pointSize = 8,
        .controls = {
            // 0: labelled from above
            {.id = 10, .kind = K::Edit, .x = 20, .y = 30, .width = 100, .height = 14},
            // 1: labels 0
            {.kind = K::Static, .text = "Name:", .x = 20, .y = 20, .width = 60, .height = 8},
            // 2: labels 3
            {.kind = K::Static, .text = "Day (1 <= day <= 31):", .x = 150, .y = 33, .width = 70, .height = 8},
            // 3: labelled from the left
            {.id = 11, .kind = K::Edit, .x = 240, .y = 30, .width = 20, .height = 14},
            // 4: describes 3
            {.kind = K::Static, .text = "days later.", .x = 265, .y = 33, .width = 30, .height = 8},
            // 5: nothing near
            {.id = 12, .kind = K::Edit, .x = 20, .y = 80, .width = 100, .height = 14},
            // 6: filled in later
            {.kind = K::Static, .x = 20, .y = 70, .width = 60, .height = 8},
            // 7: 32 units above 5
            {.kind = K::Static, .text = "Far above:", .x = 20, .y = 40, .width = 60, .height = 8},
            // 8: only a hidden static above it
            {.id = 13, .kind = K::ListBox, .x = 20, .y = 120, .width = 100, .height = 40},
            {.kind = K::Static, .text = "Hidden:", .x = 20, .y = 110, .width = 60, .height = 8,
             .style = ControlStyle::Hidden},
            {.kind = K::GroupBox, .text = "Group", .x = 10, .y = 100, .width = 280, .height = 80},
        }};
    // clang-format on
    const std::vector<FieldLabel> labels = FieldLabels(dialog);
    // Fields 5 and 8 get no entry at all: an empty, a hidden or a distant static doesn't count as
    // a label.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].field, 0u);
    EXPECT_EQ(labels[0].label, 1u);
    EXPECT_EQ(labels[0].name, "Name");
    EXPECT_EQ(labels[0].description, "");
    EXPECT_EQ(labels[1].field, 3u);
    EXPECT_EQ(labels[1].label, 2u);
    EXPECT_EQ(labels[1].name, "Day");
    // The label's range comes first, then the text to the right of the field, which ends at 260
    // while that static starts at 265.
    EXPECT_EQ(labels[1].description, "(1 <= day <= 31) days later.");
}
