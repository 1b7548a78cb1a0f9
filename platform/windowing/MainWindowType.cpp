/*
 * Derives a dialog's window type from its owner and minimize box.
 */
#include "MainWindowType.h"

bool ActsAsMainWindow(bool hasOwner, bool minimizable) {
    return !hasOwner && minimizable;
}

Qt::WindowType WindowTypeOfDialog(bool hasOwner, bool minimizable) {
    return ActsAsMainWindow(hasOwner, minimizable) ? Qt::Window : Qt::Dialog;
}
