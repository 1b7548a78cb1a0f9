#include "HeldKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#ifdef DAZUVUZ_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace {
// Whether the event's key is down on the keyboard at this moment, as the X server knows it
// (the state of the keys themselves, which an event sent by another program does not change);
// true where the window system cannot be asked, so that the event's own marks decide there.
bool KeyIsDownNow(const QKeyEvent& key) {
#ifdef DAZUVUZ_HAVE_XCB
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // On X11 the native scan code is the key code.
    const quint32 code = key.nativeScanCode();
    if (connection && code > 0 && code < 256) {
        const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> keymap(
            xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), &std::free);
        if (keymap)
            return (keymap->keys[code / 8] & (1u << (code % 8))) != 0;
    }
#else
    Q_UNUSED(key);
#endif
    return true;
}
} // namespace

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

bool HeldKeyFilter::LooksLikeRepeat(const QKeyEvent& key) {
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
    if (keyEvent && IsInWatchedWindow(watched)) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        // Events that another program sends carry no time of their own (all at the same
        // moment) and may be marked as repeats, but their key is not down.
        if (LooksLikeRepeat(key) && KeyIsDownNow(key))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
