#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

// A message's line in the list, written once and run by two drivers: the model's line alone
// (core_ListLineOfTheModel) and the line the real main dialog shows (ui_ListLineInTheDialog).

struct ListLineCase {
    const char* name;
    std::string entryName;
    bool active;
    std::string line;   // what the list shows
    std::size_t length; // in bytes
};

// A failing case is named in gtest's message, not shown as bytes.
inline void PrintTo(const ListLineCase& lineCase, std::ostream* out) {
    *out << lineCase.name;
}

inline const ListLineCase kListLineCases[] = {
    // The longest name there is, with the longer state: the longest line, 208 bytes.
    {.name = "ALongInactiveNameMakesA208CharacterLine",
     .entryName = std::string(199, 'n'),
     .active = false,
     .line = std::string(199, 'n') + "\tINACTIVE",
     .length = 208},
    {.name = "ATabInTheNameStaysBeforeTheState",
     .entryName = "a\tb",
     .active = true,
     .line = "a\tb\tACTIVE",
     .length = 10},
};

inline std::string ListLineTestName(const ::testing::TestParamInfo<ListLineCase>& info) {
    return info.param.name;
}
