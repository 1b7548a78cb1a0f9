#include "MinimizedView.h"
#include "MainWindowType.h"
#include "MinimizedState.h"

#include <QWidget>

#include <gtest/gtest.h>

// What the user sees decides, not what the window system last reported, and a window must come
// back before it comes to the front whenever any view has it away.
TEST(MinimizedView, TheUsersViewDecidesAndAnyViewAwayNeedsARestore) {
    struct Row {
        const char* what;
        bool shown;
        bool userMinimized;       // the user's request, which the window manager may refuse
        bool systemMinimized;     // the window system's report
        bool minimizedAsUserSees; // IsIconic
        bool needsRestoring;      // before BringToFront activates it
    };
    const Row rows[] = {
        {"shown normally", true, false, false, false, false},
        {"minimized by the user, the window manager refused", true, true, false, true, true},
        {"minimized by both", true, true, true, true, true},
        {"reported minimized, not by the user's request", true, false, true, false, true},
        {"hidden", false, false, false, false, true},
    };
    for (const Row& row : rows) {
        QWidget window;
        if (row.shown)
            row.systemMinimized ? window.showMinimized() : window.show();
        MinimizedState userActions(true);
        userActions.Requested(row.userMinimized);
        EXPECT_EQ(MinimizedAsUserSees(window, userActions), row.minimizedAsUserSees) << row.what;
        EXPECT_EQ(NeedsRestoringToComeToFront(window, userActions), row.needsRestoring) << row.what;
    }
}

// Only the program's own minimizable dialog is an ordinary window: GNOME will not minimize a
// window of the dialog type, and a dialog over another window is one.
TEST(MainWindowType, OnlyAMinimizableDialogWithoutOwnerIsAnOrdinaryWindow) {
    struct Row {
        bool hasOwner;
        bool minimizable;
        Qt::WindowType type;
    };
    const Row rows[] = {
        {false, true, Qt::Window},
        {false, false, Qt::Dialog},
        {true, true, Qt::Dialog},
        {true, false, Qt::Dialog},
    };
    for (const Row& row : rows)
        EXPECT_EQ(WindowTypeOfDialog(row.hasOwner, row.minimizable), row.type)
            << "owner " << row.hasOwner << ", minimizable " << row.minimizable;
}
