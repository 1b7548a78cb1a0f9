/*
 * Drops the owner as parent when a pop-up has to stand alone, and clears the transient parent of a
 * parentless pop-up that already has a native window.
 */
#include "PopUpOwner.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

bool PopUpStandsAlone(bool onWayland, bool ownerMinimized) {
    return onWayland && ownerMinimized;
}

QWidget* PopUpOwner(QWidget* owner, bool ownerMinimized) {
    const bool onWayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return PopUpStandsAlone(onWayland, ownerMinimized) ? nullptr : owner;
}

void KeepPopUpAlone(QWidget* popUp) {
    if (!popUp->parentWidget() && popUp->windowHandle())
        popUp->windowHandle()->setTransientParent(nullptr);
}
