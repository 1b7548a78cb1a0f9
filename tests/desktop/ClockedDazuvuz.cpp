// dazuvuz_clocked START SPEED [SHOWINGS]: the reminder as shipped, on a simulated clock that
// starts at START (local time, "YYYY-MM-DD HH:MM:SS") and runs SPEED times as fast as real time,
// with the due check ticking SPEED times as often. The desktop tests use it to see a day change
// and many repeats within a minute, through the real timer, windows and window manager.
// With SHOWINGS, every window the program shows is written to that file as a line
// "<simulated milliseconds since START> <window title>", so that a test judges each showing by
// the program's own clock, not by when a loaded machine let the test look. A window the window
// manager hides and shows again (a dialog whose owner it minimizes for a moment) is not shown
// anew by the program: only the program's own requests count.
#include "CDazuvuzApp.h"
#include "Clock.h"
#include "RunDazuvuz.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {
class ScaledClock final : public Clock {
public:
    ScaledClock(CTime start, int speed)
        : start(start), speed(speed), origin(std::chrono::steady_clock::now()) {}
    CTime Now() const override { return CTime(start.GetTime() + SimulatedMilliseconds() / 1000); }
    long long SimulatedMilliseconds() const {
        const auto elapsed = std::chrono::steady_clock::now() - origin;
        return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() * speed;
    }

private:
    CTime start;
    int speed;
    std::chrono::steady_clock::time_point origin;
};

const ScaledClock* theClock = nullptr;
std::FILE* showings = nullptr;

class ShowingLog final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) {
                std::fprintf(showings, "%lld %s\n", theClock->SimulatedMilliseconds(),
                             widget->windowTitle().toUtf8().constData());
                std::fflush(showings);
            }
        }
        return false;
    }
};

void InstallShowingLog() {
    if (showings != nullptr) {
        qApp->installEventFilter(new ShowingLog(qApp));
    }
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallShowingLog)

int main(int argc, char* argv[]) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, speed = 0;
    if (argc < 3 ||
        std::sscanf(argv[1], "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) != 6 ||
        std::sscanf(argv[2], "%d", &speed) != 1 || speed < 1 || speed > 100) {
        std::fprintf(stderr, "usage: %s 'YYYY-MM-DD HH:MM:SS' SPEED(1..100) [SHOWINGS]\n", argv[0]);
        return 2;
    }
    if (argc > 3 && (showings = std::fopen(argv[3], "a")) == nullptr) {
        std::perror(argv[3]);
        return 2;
    }
    const ScaledClock clock(CTime(year, month, day, hour, minute, second), speed);
    theClock = &clock;
    CDazuvuzApp theApp(clock, 10000 / speed);
    return RunDazuvuz(argc, argv, theApp);
}
