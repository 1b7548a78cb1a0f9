#include "HeldKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

HeldKeyFilter::HeldKeyFilter(QWidget* window) : QObject(window), window(window) {
    // Key events go to the focused control, and before that to the window's native window;
    // the application sees all of them first.
    qApp->installEventFilter(this);
}

bool HeldKeyFilter::IsInWatchedWindow(QObject* receiver) const {
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return widget->window() == window;
    return receiver == window->windowHandle();
}

bool HeldKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
                          event->type() == QEvent::ShortcutOverride;
    if (keyEvent && static_cast<QKeyEvent*>(event)->isAutoRepeat() && IsInWatchedWindow(watched))
        return true;
    return QObject::eventFilter(watched, event);
}
