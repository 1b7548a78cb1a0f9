/*
 * Shows a full-screen background window and empties its title afterwards.
 */
#include "FullScreenBackground.h"

#include "OwnerMapped.h"
#include "OwnerMonitor.h"
#include "WindowManagerHints.h"

#include <QByteArray>
#include <QWidget>

void ShowFullScreenOnPrimaryMonitor(QWidget* window) {
    PlaceOnPrimaryMonitor(window);
    window->setWindowState(Qt::WindowFullScreen);
    window->show();
    WaitUntilMapped(window);
}

void ClearTitleOnceShown(QWidget* window) {
    // Queued, so it runs after the show event in progress; dropped if the window is destroyed
    // first.
    QMetaObject::invokeMethod(
        window, [window] { SetExactWindowTitle(window, QByteArray()); }, Qt::QueuedConnection);
}
