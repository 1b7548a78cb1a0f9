// dazuvuz_clocked START SPEED: the reminder as shipped, on a simulated clock that starts at
// START (local time, "YYYY-MM-DD HH:MM:SS") and runs SPEED times as fast as real time, with
// the due check ticking SPEED times as often. The desktop tests use it to see a day change
// and many repeats within a minute, through the real timer, windows and window manager.
#include "CDazuvuzApp.h"
#include "Clock.h"
#include "RunDazuvuz.h"

#include <chrono>
#include <cstdio>

namespace {
class ScaledClock final : public Clock {
public:
    ScaledClock(CTime start, int speed)
        : start(start), speed(speed), origin(std::chrono::steady_clock::now()) {}
    CTime Now() const override {
        const auto elapsed = std::chrono::steady_clock::now() - origin;
        const auto simulated = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() * speed;
        return CTime(start.GetTime() + simulated / 1000);
    }

private:
    CTime start;
    int speed;
    std::chrono::steady_clock::time_point origin;
};
} // namespace

int main(int argc, char* argv[]) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, speed = 0;
    if (argc < 3 ||
        std::sscanf(argv[1], "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) != 6 ||
        std::sscanf(argv[2], "%d", &speed) != 1 || speed < 1 || speed > 100) {
        std::fprintf(stderr, "usage: %s 'YYYY-MM-DD HH:MM:SS' SPEED(1..100)\n", argv[0]);
        return 2;
    }
    const ScaledClock clock(CTime(year, month, day, hour, minute, second), speed);
    CDazuvuzApp theApp(clock, 10000 / speed);
    return RunDazuvuz(argc, argv, theApp);
}
