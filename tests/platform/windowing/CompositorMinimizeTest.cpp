/*
 * Checks the decision whether a minimize request makes sense under a compositor, with the two
 * environment values passed as arguments, so no desktop is needed.
 */
#include "CompositorMinimize.h"

#include <gtest/gtest.h>

// sway has no minimized state: a window is tiled, floating or in the scratchpad.
TEST(CompositorMinimize, SwayIsKnownByItsSocketOrItsDesktopName) {
    struct Row {
        const char* name;
        const char* swaySocket;
        const char* currentDesktop;
        bool expected;
    };
    // A null pointer stands for an unset variable. Desktop names are split at colons and compared
    // whole: wlroots:sway contains sway, swaywm-like does not.
    const Row rows[] = {
        {"GNOME", nullptr, "GNOME", true},
        {"KDE", nullptr, "KDE", true},
        {"weston, which names no desktop", nullptr, nullptr, true},
        {"sway's socket", "/run/user/1000/sway-ipc.1000.42.sock", nullptr, false},
        {"sway by name", nullptr, "sway", false},
        {"sway among several names", nullptr, "wlroots:sway", false},
        {"a name that only begins like it", nullptr, "swaywm-like", true},
        {"an empty socket variable", "", "GNOME", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CompositorCanMinimize(row.swaySocket, row.currentDesktop), row.expected);
    }
}
