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

bool HeldKeyFilter::IsRepeat(const QKeyEvent& key) {
    if (key.isAutoRepeat())
        return true;
    if (key.type() == QEvent::KeyRelease) {
        releasedAt.insert(key.key(), key.timestamp());
        return false;
    }
    const auto released = releasedAt.constFind(key.key());
    return released != releasedAt.cend() && released.value() == key.timestamp();
}

bool HeldKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
                          event->type() == QEvent::ShortcutOverride;
    if (keyEvent && IsInWatchedWindow(watched) && IsRepeat(*static_cast<QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}
