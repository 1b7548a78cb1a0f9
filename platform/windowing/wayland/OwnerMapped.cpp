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
// compositor maps the window with it, before any request made after it.
class ExposureWatch : public QObject {
public:
    ExposureWatch(QWindow* window, QEventLoop& loop) : window(window), loop(loop) {
        window->installEventFilter(this);
    }
    ~ExposureWatch() override { window->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window && event->type() == QEvent::Expose)
            QTimer::singleShot(0, &loop, [this] {
                if (window->isExposed())
                    loop.quit();
            });
        return false;
    }

private:
    QWindow* window;
    QEventLoop& loop;
};
} // namespace

void WaitUntilMapped(QWidget* window) {
    QWindow* handle = window->windowHandle();
    if (!OnWayland() || !handle || !window->isVisible() || handle->isExposed())
        return;
    QEventLoop loop;
    ExposureWatch watch(handle, loop);
    QTimer::singleShot(kPatienceMilliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
