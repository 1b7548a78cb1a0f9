#pragma once
#include <QAbstractNativeEventFilter>

#include <array>
#include <cstddef>
#include <cstdint>

class QKeyEvent;

// Tells the key events that another program sent to this program's windows (X11's SendEvent,
// as automation and assistive tools send keys) from those the window system made for a key of
// the keyboard. A sent event proves nothing about a key being down: it may come marked as a
// repeat, or at the very moment of a release, and still be a fresh press. Where the window
// system cannot tell, no event counts as sent. Watches while it lives.
class SentKeyEvents : public QAbstractNativeEventFilter {
public:
    SentKeyEvents();

    bool WasSent(const QKeyEvent& key) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct SentKey {
        bool press = false;
        std::uint32_t code = 0;
        std::uint64_t time = 0;
    };
    // The last sent events, the oldest overwritten: Qt hands a key event on a little after
    // the window system's event, and nothing else needs to be remembered of it.
    std::array<SentKey, 16> recent{};
    std::size_t recorded = 0;
};
