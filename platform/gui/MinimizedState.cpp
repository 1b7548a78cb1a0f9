#include "MinimizedState.h"

#include <QGuiApplication>
#include <QWidget>

MinimizedState::MinimizedState(bool reportsRestoring) : reportsRestoring(reportsRestoring) {}

void MinimizedState::Follow(const QWidget& window, const QEvent& event) {
    switch (event.type()) {
    case QEvent::WindowActivate:
        // Where restoring is reported, an activation of a window still minimized is no return
        // (Qt's offscreen windows are activated as they are shown, minimized or not).
        if (!reportsRestoring || !window.isMinimized())
            minimized = false;
        break;
    case QEvent::WindowStateChange:
        if (window.isMinimized())
            minimized = true;
        else if (reportsRestoring)
            minimized = false;
        break;
    default:
        break;
    }
}

bool MinimizedState::WindowSystemReportsRestoring() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
