// A second process for the store tests, saving through the real store.
//   store_helper loop <file>   saves state 1, 2, 3, ... until it is killed; after its first
//                              save it creates <file>.first-save
//   store_helper serve <file>  reads a state number per line, saves it, answers with the number
//   store_helper open <file>   loads as the program starts, then saves once as a toggled
//                              option does; prints every box it was shown, one per line
//   store_helper race <save|copy> <file> <watched> <n>
//                              saves (or keeps the damaged copy of the store) n times and on
//                              until n / 10 were made (KeepTrying); after each looks whether the
//                              place watched (WatchedPlace) was written; prints "<writes made>
//                              <foreign writes> <tries>"
// State k holds 1 + k % 20 messages, each with the text "state k".
#include "ConfFileProfileStore.h"
#include "EntryMaker.h"
#include "FakeClock.h"
#include "Profile.h"
#include "RaceTries.h"
#include "RecordingPrompts.h"
#include "WatchedPlace.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {
int SaveState(const char* file, long k) {
    ConfFileProfileStore store(file);
    DazuvuzState state;
    state.table.Allocate();
    state.messagesActivated = state.showTooltips = state.confirmDeletions = 1;
    const int count = 1 + static_cast<int>(k % 20);
    for (int i = 0; i < count; ++i) {
        DazuvuzEntry entry = MakeEntry("m" + std::to_string(i));
        CopyToFixed(entry.text, "state " + std::to_string(k) + " " + std::string(300, 'x'));
        state.table.Append(entry);
    }
    RecordingPrompts prompts;
    return SaveProfile(state, store, prompts);
}

int KeepCopy(const char* file) {
    ConfFileProfileStore store(file);
    return store.KeepDamagedCopy() ? 1 : 0;
}

int WriteWhileWatching(bool copy, const char* file, const char* watched, long writes) {
    const WatchedPlace place(watched);
    long made = 0;
    long foreign = 0;
    long tries = 0;
    while (KeepTrying(tries, made, writes)) {
        ++tries;
        made += copy ? KeepCopy(file) : SaveState(file, tries);
        foreign += place.WrittenAndRestored() ? 1 : 0;
    }
    std::cout << made << " " << foreign << " " << tries << "\n";
    return 0;
}

int OpenAndSave(const char* file) {
    ConfFileProfileStore store(file);
    DazuvuzState state;
    RecordingPrompts prompts;
    FakeClock clock;
    LoadProfile(state, store, prompts, clock);
    SaveProfile(state, store, prompts);
    for (const std::string& text : prompts.Texts())
        std::cout << text.substr(0, text.find('\n')) << "\n";
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3)
        return 2;
    if (std::strcmp(argv[1], "open") == 0)
        return OpenAndSave(argv[2]);
    if (std::strcmp(argv[1], "race") == 0 && argc == 6)
        return WriteWhileWatching(std::strcmp(argv[2], "copy") == 0, argv[3], argv[4], std::stol(argv[5]));
    if (std::strcmp(argv[1], "loop") == 0) {
        SaveState(argv[2], 1);
        const std::ofstream firstSaveMark(std::string(argv[2]) + ".first-save");
        for (long k = 2;; ++k)
            SaveState(argv[2], k);
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        const long k = std::stol(line);
        if (!SaveState(argv[2], k))
            return 1;
        std::cout << k << std::endl;
    }
    return 0;
}
