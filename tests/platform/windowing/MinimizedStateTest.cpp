#include "MinimizedState.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <vector>

namespace {
// A window whose events reach the state, as a dialog's do.
struct Followed : QWidget {
    MinimizedState::Clock::time_point now{};
    MinimizedState state;
    explicit Followed(bool reportsRestoring) : state(reportsRestoring, [this] { return now; }) {}
    void Send(QEvent::Type type) {
        QEvent event(type);
        QCoreApplication::sendEvent(this, &event);
    }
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
            window.Send(QEvent::WindowActivate);
            window.now += std::chrono::seconds(1);
        }
        EXPECT_EQ(window.state.MinimizedByUser(), row.expected);
    }
}

// On Wayland only activation shows a return, and a compositor may activate the window just
// before it takes up the minimize request: the window is back once it stays active.
TEST(MinimizedState, OnWaylandAnActivationThatEndsAtOnceIsNoReturn) {
    using std::chrono::milliseconds;
    struct Row {
        const char* name;
        milliseconds activeFor;
        bool deactivated;
        bool expected;
    };
    const Row rows[] = {
        {"activated, then deactivated as the minimize took effect", milliseconds(2), true, true},
        {"activated a moment ago and still active", milliseconds(100), false, true},
        {"active for a second: the user brought it back", milliseconds(1000), false, false},
        {"active for a second, then left for another window", milliseconds(1000), true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Followed window(false);
        window.show();
        window.state.Requested(true);
        window.Send(QEvent::WindowActivate);
        window.now += row.activeFor;
        if (row.deactivated)
            window.Send(QEvent::WindowDeactivate);
        EXPECT_EQ(window.state.MinimizedByUser(), row.expected);
        window.now += std::chrono::seconds(10);
        EXPECT_EQ(window.state.MinimizedByUser(), row.expected && row.deactivated) << "later";
    }
}

TEST(MinimizedState, AMinimizeFromOutsideCountsAndARestoreRequestEndsIt) {
    Followed window(false);
    window.show();
    window.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(window.state.MinimizedByUser()) << "the title bar's button";
    window.state.Requested(false);
    EXPECT_FALSE(window.state.MinimizedByUser());
}

// Where restoring is not reported (Wayland), a compositor that puts a window away says so by
// no longer exposing it (xdg-shell's suspended state, which Qt 6.8 reports while the window's
// state stays Normal), whoever minimized it, and exposes it again when the user brings it back.
TEST(MinimizedState, AWindowTheCompositorNoLongerExposesIsMinimized) {
    struct Row {
        const char* name;
        bool reportsRestoring = false;
        bool requested = false;        // the program asked for the minimize
        std::vector<bool> exposures{}; // what the window system reported, in order
        bool expected = false;
    };
    const Row rows[] = {
        {.name = "minimized from the desktop: exposed, then suspended",
         .exposures = {true, false},
         .expected = true},
        {.name = "then restored by the user", .exposures = {true, false, true}, .expected = false},
        {.name = "restored after the program's own minimize",
         .requested = true,
         .exposures = {true, false, true},
         .expected = false},
        {.name = "a compositor that never suspends: repeated exposures are no restore",
         .requested = true,
         .exposures = {true, true, true},
         .expected = true},
        {.name = "not exposed yet while it is first shown", .exposures = {false}, .expected = false},
        {.name = "X11: a window on another workspace is not exposed, but not minimized",
         .reportsRestoring = true,
         .exposures = {true, false},
         .expected = false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Followed window(row.reportsRestoring);
        window.show();
        if (row.requested)
            window.state.Requested(true);
        for (const bool exposed : row.exposures)
            window.state.FollowExposure(exposed);
        EXPECT_EQ(window.state.MinimizedByUser(), row.expected);
    }
}

TEST(MinimizedState, AWindowShownAgainIsExposedAnew) {
    Followed window(false);
    window.show();
    window.state.FollowExposure(true);
    window.hide();
    window.show();
    // Hidden, the window was no longer exposed; shown again, its first exposure is no news.
    window.state.FollowExposure(false);
    EXPECT_FALSE(window.state.MinimizedByUser());
}
