// seed_store <file>: writes a store holding 100 active messages dated far ahead.
#include "ConfFileProfileStore.h"
#include "EntryMaker.h"
#include "FakeClock.h"
#include "Profile.h"
#include "RecordingPrompts.h"

// Exits with 2 when no file is given and with 1 when saving fails, so a caller can tell the two
// apart.
int main(int argc, char* argv[]) {
    if (argc < 2)
        return 2;
    ConfFileProfileStore store(argv[1]);
    DazuvuzState state;
    state.table.Allocate();
    // showMinimized keeps its default of 0, unlike the other three options.
    state.messagesActivated = state.showTooltips = state.confirmDeletions = 1;
    for (int i = 0; i < DazuvuzTable::capacity; ++i) {
        DazuvuzEntry entry = MakeEntry("Message " + std::to_string(i), 2099, 1, 1, 12, 0);
        // 900 characters and their NUL fit into the 1000 bytes of text.
        CopyToFixed(entry.text, std::string(900, 't'));
        state.table.Append(entry);
    }
    RecordingPrompts prompts;
    return SaveProfile(state, store, prompts) ? 0 : 1;
}
