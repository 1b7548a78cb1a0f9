/*
 * Checks that a text gives the whole number it starts with, or 0 if none.
 */
#include "DlgItemInt.h"

#include <gtest/gtest.h>

TEST(DlgItemInt, ReadsAsTheDialogsDo) {
    struct Row {
        const char* text;
        int expected;
    };
    // 4294967291 is 2^32 - 5 and wraps to -5.
    const Row rows[] = {
        {"", 0},    {"abc", 0},  {"12", 12},         {"  7", 7},   {"-5", -5},
        {"- 5", 0}, {"31x", 31}, {"4294967291", -5}, {"0042", 42}, {"\t9", 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseDlgItemInt(row.text), row.expected);
    }
}
