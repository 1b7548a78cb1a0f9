// write_store FILE SHOW_MINIMIZED [NAME TEXT YYYY-MM-DD HH:MM EVERY_DAY REPEAT_MINUTES]...:
// writes the reminder's store as the program saves it, for the scripts that start it on
// stored messages (the desktop harness, the screen-reader script). Messages are activated and
// tooltips and warnings on; each message is active and shown for its day only. EVERY_DAY is 0
// or 1. A bad argument writes nothing and exits 2, a failed save exits 1.
#include "ConfFileProfileStore.h"
#include "EntryMaker.h"
#include "FixedText.h"
#include "Profile.h"
#include "RecordingPrompts.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {
constexpr int kFieldsOfAMessage = 6;

std::optional<int> ReadNumber(std::string_view text, int lowest, int highest) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lowest ||
        value > highest)
        return std::nullopt;
    return value;
}

// "A-B-C" or "A:B": text cut at separator into exactly parts pieces; nothing when it has fewer.
template <std::size_t parts>
std::optional<std::array<std::string_view, parts>> Split(std::string_view text, char separator) {
    std::array<std::string_view, parts> pieces;
    for (std::size_t i = 0; i < parts; ++i) {
        const std::size_t at = i + 1 < parts ? text.find(separator) : text.size();
        if (at == std::string_view::npos)
            return std::nullopt;
        pieces[i] = text.substr(0, at);
        text.remove_prefix(i + 1 < parts ? at + 1 : at);
    }
    return pieces;
}

// Fills entry from one message's six arguments; false when one is not what it should be.
bool ReadMessage(char* const fields[], DazuvuzEntry& entry) {
    const std::string_view name = fields[0];
    const std::string_view text = fields[1];
    const auto date = Split<3>(fields[2], '-');
    const auto time = Split<2>(fields[3], ':');
    if (name.size() >= DazuvuzEntry::nameSize || text.size() >= DazuvuzEntry::textSize || !date || !time)
        return false;
    const auto year = ReadNumber((*date)[0], 1970, 9999);
    const auto month = ReadNumber((*date)[1], 1, 12);
    const auto day = ReadNumber((*date)[2], 1, 31);
    const auto hour = ReadNumber((*time)[0], 0, 23);
    const auto minute = ReadNumber((*time)[1], 0, 59);
    const auto everyDay = ReadNumber(fields[4], 0, 1);
    const auto repeat = ReadNumber(fields[5], 0, 1000000);
    if (!year || !month || !day || !hour || !minute || !everyDay || !repeat)
        return false;
    entry = MakeEntry(std::string(name), *year, *month, *day, *hour, *minute);
    CopyToFixed(entry.text, text);
    entry.everyDay = *everyDay;
    entry.repeatMinutes = *repeat;
    return true;
}

int Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s FILE SHOW_MINIMIZED [NAME TEXT YYYY-MM-DD HH:MM EVERY_DAY REPEAT_MINUTES]...\n",
                 program);
    return 2;
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3 || (argc - 3) % kFieldsOfAMessage != 0)
        return Usage(argv[0]);
    const auto showMinimized = ReadNumber(argv[2], 0, 1);
    const int messages = (argc - 3) / kFieldsOfAMessage;
    if (!showMinimized || messages > DazuvuzTable::capacity)
        return Usage(argv[0]);
    DazuvuzState state;
    if (!state.table.Allocate())
        return 1;
    state.messagesActivated = state.showTooltips = state.confirmDeletions = 1;
    state.showMinimized = *showMinimized;
    char* const* fields = argv + 3;
    for (int i = 0; i < messages; ++i, fields += kFieldsOfAMessage) {
        DazuvuzEntry entry{};
        if (!ReadMessage(fields, entry)) {
            std::fprintf(stderr,
                         "%s: message %d is not NAME TEXT YYYY-MM-DD HH:MM EVERY_DAY REPEAT_MINUTES\n",
                         argv[0], i);
            return 2;
        }
        state.table.Append(entry);
    }
    ConfFileProfileStore store(argv[1]);
    RecordingPrompts prompts;
    if (SaveProfile(state, store, prompts))
        return 0;
    for (const RecordingPrompts::Box& box : prompts.boxes)
        std::fprintf(stderr, "%s: %s\n", argv[0], box.text.c_str());
    return 1;
}
