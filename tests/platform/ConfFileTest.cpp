#include "ConfFile.h"

#include <gtest/gtest.h>

#include <algorithm>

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
        values["Dazuvuzs/DazuvuzText" + std::to_string(i++)] = value;
    values["Configuration/Number of messages"] = "3";
    values["Odd section=[x]/key with = sign"] = "v";
    const std::string text = ConfFile::Encode(values);
    EXPECT_EQ(ConfFile::Decode(text), values);
    // One line per value and section: nothing a value holds can start a line of its own.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(values.size() + 3 + 2));
}

TEST(ConfFile, DamagedTextReadsAsFarAsItMakesSense) {
    const ConfFile::Values values =
        ConfFile::Decode("junk line\n[Configuration]\nTooltips=1\n=no key\nbroken\\x\n"
                         "Show%20warnings=0\r\n[Dazuvuzs\nDazuvuzName0=a\\");
    EXPECT_EQ(values.at("Configuration/Tooltips"), "1");
    EXPECT_EQ(values.at("Configuration/Show warnings"), "0");
    EXPECT_EQ(values.at("Configuration/DazuvuzName0"), "a\\");
    EXPECT_EQ(values.size(), 3u);
}
