#include "ConfFile.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// The value of section and key; "(none)" where there is none.
std::string At(const ConfFile::Values& values, std::string_view section, std::string_view key) {
    const std::string* value = ConfFile::Find(values, section, key);
    return value ? *value : "(none)";
}

std::size_t Count(const ConfFile::Values& values) {
    std::size_t count = values.general.size();
    for (const auto& [section, keys] : values.sections)
        count += keys.size();
    return count;
}
} // namespace

TEST(ConfFile, EveryByteSurvivesTheRoundTrip) {
    ConfFile::Values values;
    const std::string hostile[] = {
        "plain",
        " leading and trailing ",
        "line one\r\nline two\n",
        "tab\there = and [brackets] ; # \"quotes\"",
        "back\\slash \\n not a newline",
        std::string("nul\0byte", 8),
        "invalid \xFF\xFE utf-8 \xC3 cut \xE2\x82",
        "right-to-left \xE2\x80\x8F mark, smile \xF0\x9F\x98\x80",
        "%s %n %x",
        "",
    };
    int i = 0;
    for (const std::string& value : hostile)
        values.sections["Dazuvuzs"]["DazuvuzText" + std::to_string(i++)] = value;
    values.sections["Configuration"]["Number of messages"] = "3";
    values.sections["Odd section=[x]"]["key with = sign"] = "v";
    const std::string text = ConfFile::Encode(values);
    EXPECT_EQ(ConfFile::Decode(text), values);
    // One line per value and section: nothing a value holds can start a line of its own.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(Count(values) + 3 + 2));
}

namespace {
// How the writer spells one byte that stands among letters, as the store's format has it.
std::string SpelledAmongLetters(unsigned char byte) {
    static const char digits[] = "0123456789ABCDEF";
    switch (byte) {
    case '\\':
        return "\\\\";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        break;
    }
    // A byte from 0x80 up starts no character on its own.
    if (byte < 0x20 || byte >= 0x7F)
        return std::string("\\x") + digits[byte >> 4] + digits[byte & 0x0F];
    return std::string(1, static_cast<char>(byte));
}

std::string EncodedValue(const std::string& value) {
    ConfFile::Values values;
    values.sections["S"]["k"] = value;
    const std::string text = ConfFile::Encode(values);
    const std::string start = "[S]\nk=";
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_EQ(text.back(), '\n');
    return text.substr(start.size(), text.size() - start.size() - 1);
}
} // namespace

// The writer takes long values in pieces: a byte that needs a mark is marked wherever it falls,
// at each place of a piece and in the short tail after the last whole one.
TEST(ConfFile, EveryByteIsSpelledTheSameWhereverItStandsInALongValue) {
    constexpr std::size_t kLength = 27; // three pieces of eight and a tail
    for (int byte = 1; byte < 256; ++byte) {
        for (std::size_t at = 1; at + 1 < kLength; ++at) {
            std::string value(kLength, 'a');
            value[at] = static_cast<char>(byte);
            const std::string expected = value.substr(0, at) +
                                         SpelledAmongLetters(static_cast<unsigned char>(byte)) +
                                         value.substr(at + 1);
            ASSERT_EQ(EncodedValue(value), expected) << "byte " << byte << " at " << at;
        }
    }
}

TEST(ConfFile, CharactersAndBlanksOfALongValueAreSpelledAsInAShortOne) {
    const std::string eight(8, 'x');
    const struct {
        std::string value;
        std::string text;
    } cases[] = {
        // UTF-8 characters across the pieces' bounds stay as they are; one cut short does not.
        {eight.substr(1) + "\xC3\xA9" + eight, eight.substr(1) + "\xC3\xA9" + eight},
        {eight.substr(2) + "\xE2\x82\xAC" + eight, eight.substr(2) + "\xE2\x82\xAC" + eight},
        {eight.substr(3) + "\xF0\x9F\x98\x80" + eight, eight.substr(3) + "\xF0\x9F\x98\x80" + eight},
        {eight + "\xE2\x82" + eight, eight + "\\xE2\\x82" + eight},
        {eight + "\xC3\xA9", eight + "\xC3\xA9"},
        // A blank within stays; one at either end is marked.
        {" " + eight + " " + eight + " ", "\\s" + eight + " " + eight + "\\s"},
        {"  " + eight + "  ", "\\s " + eight + " \\s"},
        {" ", "\\s"},
        {"  ", "\\s\\s"},
        {"   ", "\\s \\s"},
        {eight + eight + "\x7F\x7F" + eight, eight + eight + "\\x7F\\x7F" + eight},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodedValue(c.value), c.text) << c.value;
}

TEST(ConfFile, NamesAreSpelledWithTheirOddBytesMarked) {
    ConfFile::Values values;
    values.sections["Odd section=[x]"]["Number of messages 10%"] = "1";
    values.sections["Plain_Section-1.2"]["DazuvuzName99"] = "2";
    EXPECT_EQ(ConfFile::Encode(values), "[Odd%20section%3D%5Bx%5D]\nNumber%20of%20messages%2010%25=1\n\n"
                                        "[Plain_Section-1.2]\nDazuvuzName99=2\n");
}

TEST(ConfFile, DamagedTextReadsAsFarAsItMakesSense) {
    const ConfFile::Values values =
        ConfFile::Decode("junk line\n[Configuration]\nTooltips=1\n=no key\nbroken\\x\n"
                         "Show%20warnings=0\r\n[Dazuvuzs\nDazuvuzName0=a\\");
    EXPECT_EQ(At(values, "Configuration", "Tooltips"), "1");
    EXPECT_EQ(At(values, "Configuration", "Show warnings"), "0");
    EXPECT_EQ(At(values, "Configuration", "DazuvuzName0"), "a\\");
    EXPECT_EQ(Count(values), 3u);
}

TEST(ConfFile, NamesAreReadWithoutRegardToCase) {
    const ConfFile::Values values = ConfFile::Decode("[configuration]\nnumber OF messages=2\n"
                                                     "[DAZUVUZS]\ndazuvuzname0=Tea\n[general]\nx=1\n");
    EXPECT_EQ(At(values, "Configuration", "Number of messages"), "2");
    EXPECT_EQ(At(values, "Dazuvuzs", "DazuvuzName0"), "Tea");
    EXPECT_EQ(values.general.at("X"), "1") << "[General] is the section of names without one";
    EXPECT_EQ(Count(values), 3u);
    // The first of two lines for one name counts, as for two lines spelled alike, also where a
    // key of [General] names a section's key.
    EXPECT_EQ(At(ConfFile::Decode("[A]\nk=1\n[a]\nK=2\n"), "a", "k"), "1");
    EXPECT_EQ(At(ConfFile::Decode("[A]\nk=1\nk=2\n"), "A", "k"), "1");
    EXPECT_EQ(At(ConfFile::Decode("[Dazuvuzs]\nDazuvuzName0=Tea\n[General]\nDazuvuzs%2FDazuvuzName0=\n"),
                 "Dazuvuzs", "DazuvuzName0"),
              "Tea");
}

TEST(ConfFile, SectionsThatDifferOnlyInCaseAreWrittenAsOne) {
    const ConfFile::Values values =
        ConfFile::Decode("[configuration]\nTooltips=1\n[Configuration]\nShow warnings=0\n");
    const std::string text = ConfFile::Encode(values);
    EXPECT_EQ(text, "[configuration]\nShow%20warnings=0\nTooltips=1\n") << "as the first header spells it";
}

TEST(ConfFile, ASectionHeaderMayBeFollowedByAComment) {
    for (const char* header : {"[Configuration] ; mine", "[Configuration];mine", "[Configuration]\t# mine",
                               " [ Configuration ]  ;"}) {
        SCOPED_TRACE(header);
        const ConfFile::Values values = ConfFile::Decode(std::string(header) + "\nTooltips=1\n");
        EXPECT_EQ(At(values, "Configuration", "Tooltips"), "1");
        EXPECT_EQ(Count(values), 1u);
    }
    // Anything else after the header is no header, as before.
    EXPECT_EQ(At(ConfFile::Decode("[Configuration] x\nTooltips=1\n"), "Configuration", "Tooltips"), "(none)");
    EXPECT_EQ(At(ConfFile::Decode("[a]b]\nk=1\n"), "a]b", "k"), "1");
}

TEST(ConfFile, WhetherAFileHoldsAnything) {
    struct Row {
        const char* name;
        std::string text;
        bool holds;
    };
    // The answer is wider than what Decode can use: "junk" and "=1" give no value but still count
    // as content. One leading byte-order mark is passed over; a second one belongs to its line,
    // which is then no header. The UTF-16 text needs its length of 10 because it contains NULs.
    const Row rows[] = {
        {"empty", "", false},
        {"byte-order mark only", "\xEF\xBB\xBF", false},
        {"blank lines, comments, headers", "\r\n  \n; mine\n# count\n[Configuration]\n[Dazuvuzs] ; x\n",
         false},
        {"one value", "Tooltips=1", true},
        {"one value without a section", "\n\nx=", true},
        {"a second byte-order mark", "\xEF\xBB\xBF\xEF\xBB\xBF[Configuration]\n", true},
        {"UTF-16", std::string("\xFF\xFE[\0C\0]\0\n\0", 10), true},
        {"a line that is no value", "junk", true},
        {"a value without a name", "=1", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ConfFile::HoldsContent(row.text), row.holds);
    }
}
