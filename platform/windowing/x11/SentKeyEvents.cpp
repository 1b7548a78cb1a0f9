#include "SentKeyEvents.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

#ifdef DAZUVUZ_HAVE_XCB
#include <xcb/xcb.h>
#endif

SentKeyEvents::SentKeyEvents() {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool SentKeyEvents::WasSent(const QKeyEvent& key) const {
    // A key press reaches the window as a shortcut override first, with the same marks.
    const bool press = key.type() != QEvent::KeyRelease;
    const std::size_t count = std::min(recorded, recent.size());
    return std::any_of(
        recent.begin(), recent.begin() + static_cast<std::ptrdiff_t>(count), [&](const SentKey& sent) {
            return sent.press == press && sent.code == key.nativeScanCode() && sent.time == key.timestamp();
        });
}

#ifdef DAZUVUZ_HAVE_XCB
bool SentKeyEvents::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit of the type marks an event that a client sent, not the server.
    constexpr std::uint8_t kSentByClient = 0x80;
    const std::uint8_t type = event->response_type & ~kSentByClient;
    if ((event->response_type & kSentByClient) == 0 || (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE))
        return false;
    // Press and release events share one layout; on X11 Qt's native scan code is the key code.
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    recent[recorded % recent.size()] = {type == XCB_KEY_PRESS, key->detail, key->time};
    ++recorded;
    return false;
}
#else
bool SentKeyEvents::nativeEventFilter(const QByteArray&, void*, qintptr*) {
    return false;
}
#endif
