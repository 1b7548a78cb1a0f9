#pragma once
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <functional>

// Calls drawn(window) each time a top-level window is shown, once its first painted frame
// has been handed to the window system (the moment the start-up marks call "first pixels").
// Watches the application's events, so no window is made or drawn any earlier than it would be.
class FirstPixelsOfEachShow final : public QObject {
public:
    using Handler = std::function<void(QWidget& window)>;

    explicit FirstPixelsOfEachShow(Handler drawn) : drawn(std::move(drawn)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow())
            return false;
        // A window system's own show events (a window mapped again) are no new show; each
        // window waits for its own paint, since another window may show in between.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            window->setProperty(kAwaitingPaint, true);
        } else if (event->type() == QEvent::Paint && window->property(kAwaitingPaint).toBool()) {
            window->setProperty(kAwaitingPaint, false);
            // Queued: it runs once this paint has been drawn and flushed.
            QTimer::singleShot(0, window, [this, window] { drawn(*window); });
        }
        return false;
    }

private:
    static constexpr const char* kAwaitingPaint = "awaitingFirstPixels";
    Handler drawn;
};
