#include "PopUpOwner.h"

#include <gtest/gtest.h>

// A pop-up loses its owner only where the owner is minimized and the program cannot bring it
// back: a child of a minimized window stays hidden with it (GNOME), and one alone beside its
// restored owner went below it when the owner was clicked (sway).
TEST(PopUpOwner, StandsAloneOnlyWhereTheOwnerStaysMinimized) {
    struct Row {
        const char* where;
        bool programRestoresOwner;
        bool ownerMinimized;
        bool standsAlone;
    };
    const Row rows[] = {
        {"X11 or sway, owner minimized: restored under the pop-up", true, true, false},
        {"X11 or sway, owner shown", true, false, false},
        {"another Wayland compositor, owner minimized", false, true, true},
        {"another Wayland compositor, owner shown", false, false, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PopUpStandsAlone(row.programRestoresOwner, row.ownerMinimized), row.standsAlone)
            << row.where;
}
