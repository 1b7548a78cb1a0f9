#include "MinimizedState.h"

#include <QGuiApplication>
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

bool MinimizedState::IsMinimized() const {
    return minimized && !ActiveLongEnough();
}

bool MinimizedState::ActiveLongEnough() const {
    return activeSince && now() - *activeSince >= kSettle;
}

bool MinimizedState::WindowSystemReportsRestoring() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
