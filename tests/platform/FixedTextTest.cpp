/*
 * Checks that text cut to a byte limit ends on a whole UTF-8 character, that invalid bytes are cut
 * at the limit itself, and that a copy into an array leaves room for the terminator.
 */
#include "FixedText.h"

#include <gtest/gtest.h>

#include <string>

TEST(FixedText, CutsOnlyOnCharacterBoundaries) {
    struct Row {
        const char* name;
        std::string text;
        std::size_t maxBytes;
        std::string expected;
    };
    const std::string euro = "\xE2\x82\xAC";      // 3 bytes
    const std::string smile = "\xF0\x9F\x98\x80"; // 4 bytes
    // "ab" and the euro sign take 5 bytes. A limit of 4 would keep two of the sign's three bytes,
    // so the cut goes back to 2.
    const Row rows[] = {
        {"fits", "abc", 5, "abc"},
        {"plain cut", "abcdef", 4, "abcd"},
        {"cut inside 3-byte char", "ab" + euro, 4, "ab"},
        {"cut after 3-byte char", "ab" + euro + "x", 5, "ab" + euro},
        {"cut inside 4-byte char", "a" + smile, 3, "a"},
        {"cut inside 2-byte char", "a\xC3\xBC", 2, "a"},
        {"invalid bytes cut plainly", std::string("a\xFF\xFF\xFF", 4), 2, std::string("a\xFF", 2)},
        {"lone continuation bytes", std::string("\x80\x80\x80\x80\x80", 5), 3,
         std::string("\x80\x80\x80", 3)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(std::string(FitUtf8(row.text, row.maxBytes)), row.expected);
    }
}

TEST(FixedText, BufferHoldsAtMostSizeMinusOneBytes) {
    char buffer[200];
    const std::string longName(250, 'n');
    EXPECT_EQ(CopyToFixed(buffer, longName), 199u);
    EXPECT_EQ(std::string(buffer), std::string(199, 'n'));

    std::string umlauts;
    for (int i = 0; i < 120; ++i)
        umlauts += "\xC3\xBC"; // 240 bytes
    // The room is 199 bytes, but 99 whole umlauts take 198 and the next needs two more.
    EXPECT_EQ(CopyToFixed(buffer, umlauts), 198u);
}
