#include "PointerLeft.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

void TellPointerLeft(QWidget& window) {
    // Only over this window: a leave said to a window the pointer is not over would reach the
    // control under the pointer in another window.
    QWindow* handle = window.windowHandle();
    if (!handle || !window.underMouse())
        return;
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(handle, &leave);
}
