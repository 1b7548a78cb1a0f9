/*
 * Reports how long after the program's start each stage was reached, if the environment gives the
 * start moment. A mark takes the current time, subtracts the start and prints the difference in
 * milliseconds. For the first frame, an event filter on the application watches one window, marks
 * its first expose and first paint once each, then deletes itself.
 */
#include "StartupMarks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
// Read once, on the first call; an unset variable gives 0, which callers take as marks being off.
long long StartNanoseconds() {
    static const long long start = [] {
        const char* value = std::getenv("DAZUVUZ_STARTUP_MARKS");
        return value ? std::atoll(value) : 0LL;
    }();
    return start;
}

// Watches the application's events, so the window is not made any earlier than it would be.
class FirstFrameWatcher final : public QObject {
public:
    // The window is the parent, so a watcher that never sees a paint is destroyed with it.
    explicit FirstFrameWatcher(QWidget* window) : QObject(window), window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && !mapped && watched == window->windowHandle()) {
            mapped = true;
            StartupMark("first map");
        }
        if (event->type() == QEvent::Paint && !painted && watched == window) {
            painted = true;
            // Queued: it runs once this paint has been drawn and flushed.
            QTimer::singleShot(0, this, [this] {
                StartupMark("first pixels");
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window;
    bool mapped = false;
    bool painted = false;
};
} // namespace

StartupMoment StartupNow() {
    // The wall clock, since the start it is compared with is counted from the epoch too.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return {now.tv_sec * 1000000000LL + now.tv_nsec};
}

void StartupMarkAt(const char* stage, StartupMoment moment) {
    const long long start = StartNanoseconds();
    if (start == 0)
        return;
    // A moment 1,500,000 ns after the start prints as 1.5.
    std::fprintf(stderr, "mark %s %.1f\n", stage, static_cast<double>(moment.nanoseconds - start) / 1e6);
}

void StartupMark(const char* stage) {
    StartupMarkAt(stage, StartupNow());
}

void MarkFirstFrame(QWidget* window) {
    if (StartNanoseconds() == 0)
        return;
    QCoreApplication::instance()->installEventFilter(new FirstFrameWatcher(window));
}
