/*
 * Checks the two conversions between stored text, which breaks lines with carriage return and line
 * feed, and shown text, which uses a line feed alone.
 */
#include "DisplayText.h"

#include <gtest/gtest.h>

#include <string>

// A carriage return goes only when a line feed follows directly. In "a\r\r\nb" the first return is
// followed by another return, so it stays.
TEST(DisplayText, StoredLineBreaksAreShownAsLineFeeds) {
    struct Row {
        const char* name;
        std::string stored;
        std::string shown;
    };
    const Row rows[] = {
        {"empty", "", ""},
        {"no line break", "Tea at five.", "Tea at five."},
        {"one break", "Two\r\nlines", "Two\nlines"},
        {"an empty line between", "a\r\n\r\nb", "a\n\nb"},
        {"a break at the end", "a\r\n", "a\n"},
        {"a lone carriage return stays", "a\rb", "a\rb"},
        {"a carriage return at the end stays", "a\r", "a\r"},
        {"only the return before the feed goes", "a\r\r\nb", "a\r\nb"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StoredToShownText(row.stored), row.shown);
    }
}

TEST(DisplayText, ShownLineFeedsAreStoredAsCarriageReturnAndLineFeed) {
    struct Row {
        const char* name;
        std::string shown;
        std::string stored;
    };
    const Row rows[] = {
        {"empty", "", ""},
        {"no line break", "Tea at five.", "Tea at five."},
        {"one break", "first\nsecond", "first\r\nsecond"},
        {"breaks at both ends", "\nx\n", "\r\nx\r\n"},
        {"two breaks in a row", "a\n\nb", "a\r\n\r\nb"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShownToStoredText(row.shown), row.stored);
        // "\nx\n" is stored with two added returns and must lose both again, or text would change
        // each time it is shown and stored.
        EXPECT_EQ(StoredToShownText(ShownToStoredText(row.shown)), row.shown) << "the way back";
    }
}
