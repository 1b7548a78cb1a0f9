#include "OwnerMapped.h"

#include "WindowSystem.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
constexpr int kPatienceMilliseconds = 1000;

// Ends the loop once the window is exposed: its first frame has then been handed over, and the
// compositor maps the window with it, before any request made after it; with alsoActive, once
// it is also the active window.
class ExposureWatch : public QObject {
public:
    ExposureWatch(QWindow* window, QEventLoop& loop, bool alsoActive)
        : window(window), loop(loop), alsoActive(alsoActive) {
        window->installEventFilter(this);
    }
    ~ExposureWatch() override { window->removeEventFilter(this); }

    // The window itself: QWindow::isActive() counts the owner's focus too.
    bool Reached() const {
        return window->isExposed() && (!alsoActive || QGuiApplication::focusWindow() == window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool change = event->type() == QEvent::Expose || event->type() == QEvent::FocusIn ||
                            event->type() == QEvent::WindowActivate;
        if (watched == window && change)
            QTimer::singleShot(0, &loop, [this] {
                if (Reached())
                    loop.quit();
            });
        return false;
    }

private:
    QWindow* window;
    QEventLoop& loop;
    bool alsoActive;
};

void WaitUntilShown(QWidget* window, bool alsoActive) {
    QWindow* handle = window->windowHandle();
    if (!OnWayland() || !handle || !window->isVisible())
        return;
    QEventLoop loop;
    ExposureWatch watch(handle, loop, alsoActive);
    if (watch.Reached())
        return;
    QTimer::singleShot(kPatienceMilliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

void WaitUntilMapped(QWidget* window) {
    WaitUntilShown(window, false);
}

void WaitUntilMappedAndActive(QWidget* window) {
    WaitUntilShown(window, true);
}
