#include "MinimizedState.h"

#include "WindowSystem.h"

#include <QEvent>
#include <QWidget>

#include <utility>

MinimizedState::MinimizedState(bool reportsRestoring, std::function<Clock::time_point()> now)
    : reportsRestoring(reportsRestoring), now(std::move(now)) {}

void MinimizedState::Requested(bool minimize) {
    minimized = minimize;
    activeSince.reset();
}

void MinimizedState::Follow(const QWidget& window, const QEvent& event) {
    switch (event.type()) {
    case QEvent::WindowActivate:
        // Where restoring is reported, an activation of a window still minimized is no return
        // (Qt's offscreen windows are activated as they are shown, minimized or not).
        if (reportsRestoring) {
            if (!window.isMinimized())
                minimized = false;
        } else if (minimized && !activeSince) {
            activeSince = now();
        }
        break;
    case QEvent::WindowDeactivate:
        if (ActiveLongEnough())
            minimized = false;
        activeSince.reset();
        break;
    case QEvent::Hide:
        // Shown again, the window is exposed anew.
        exposedOnce = false;
        suspended = false;
        break;
    case QEvent::WindowStateChange:
        if (window.isMinimized()) {
            minimized = true;
            activeSince.reset();
        } else if (reportsRestoring) {
            minimized = false;
        }
        break;
    default:
        break;
    }
}

void MinimizedState::FollowExposure(bool exposed) {
    // Where the state is reported, it says it all: an X11 window manager also unmaps the
    // windows of the other workspaces.
    if (reportsRestoring)
        return;
    if (exposed) {
        // Only a return from the compositor's own report is a restore: a window is exposed
        // after it is first shown, and repeatedly while it stays on screen.
        if (suspended)
            Requested(false);
        exposedOnce = true;
        suspended = false;
    } else if (exposedOnce && !suspended) {
        suspended = true;
        minimized = true;
        activeSince.reset();
    }
}

bool MinimizedState::MinimizedByUser() const {
    return minimized && !ActiveLongEnough();
}

bool MinimizedState::ActiveLongEnough() const {
    return activeSince && now() - *activeSince >= kSettle;
}

bool MinimizedState::WindowSystemReportsRestoring() {
    return !OnWayland();
}
