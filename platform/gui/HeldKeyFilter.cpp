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
    if (keyEvent && IsInWatchedWindow(watched)) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        // Each press is judged by its own marks, made when it was made, not by whether its
        // key is still down when the event is read: a program that was busy reads the repeats
        // of a key held meanwhile after the key is up.
        if (repeats.IsWindowSystemRepeat(key))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
