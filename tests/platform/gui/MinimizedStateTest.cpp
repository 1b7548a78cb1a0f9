#include "MinimizedState.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {
// A window whose events reach the state, as a dialog's do.
struct Followed : QWidget {
    MinimizedState state;
    explicit Followed(bool reportsRestoring) : state(reportsRestoring) {}
    bool event(QEvent* event) override {
        state.Follow(*this, *event);
        return QWidget::event(event);
    }
};
} // namespace

// What the window system reports after a minimize request, and what the user did meanwhile.
TEST(MinimizedState, FollowsTheUserRatherThanTheLastReport) {
    struct Row {
        const char* name;
        bool reportsRestoring;
        Qt::WindowState reported; // what the window system says after the request
        bool activated;           // the window was made active afterwards
        bool expected;
    };
    const Row rows[] = {
        {"X11: minimized", true, Qt::WindowMinimized, false, true},
        {"X11: restored from the task bar", true, Qt::WindowNoState, false, false},
        {"X11: activated while still minimized", true, Qt::WindowMinimized, true, true},
        {"Wayland: Qt forgets the state a moment later", false, Qt::WindowNoState, false, true},
        {"Wayland: the user brought it back", false, Qt::WindowNoState, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Followed window(row.reportsRestoring);
        window.show();
        window.state.Requested(true);
        window.setWindowState(Qt::WindowMinimized);
        window.setWindowState(row.reported);
        if (row.activated) {
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(&window, &activate);
        }
        EXPECT_EQ(window.state.IsMinimized(), row.expected);
    }
}

TEST(MinimizedState, AMinimizeFromOutsideCountsAndARestoreRequestEndsIt) {
    Followed window(false);
    window.show();
    window.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(window.state.IsMinimized()) << "the title bar's button";
    window.state.Requested(false);
    EXPECT_FALSE(window.state.IsMinimized());
}
