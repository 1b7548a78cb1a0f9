// popup_latency_bench FOLDER [POP-UPS]: the pop-up latency, from the start of a due-check tick
// that finds a message due to the first pixels of its display dialog, through the reminder's
// own timer, main dialog, display dialog, prompts and a store in FOLDER. The message repeats
// every minute: closing each pop-up with its OK button moves the clock on by a minute, so the
// tick re-arms it and the next tick shows it again. Prints the median of POP-UPS (50 unless given).
#include "CMainDlg.h"
#include "CShowDazuvuzDlg.h"
#include "ConfFileProfileStore.h"
#include "DueMessageStore.h"
#include "FakeClock.h"
#include "FirstPixelsOfEachShow.h"
#include "QtPrompts.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace {
using SteadyClock = std::chrono::steady_clock;

// Short, so that many pop-ups fit into a few seconds; what is measured starts with the tick.
constexpr int kDueCheckMilliseconds = 100;

// The main dialog, noting when each outermost tick of the due check begins (a pop-up's modal
// loop runs nested ticks, which find nothing new).
class TickTimedMainDlg final : public CMainDlg {
public:
    using CMainDlg::CMainDlg;

    SteadyClock::time_point tickStart;
    std::function<void()> afterTick;

    void OnTimer(int id) override {
        if (depth++ == 0)
            tickStart = SteadyClock::now();
        CMainDlg::OnTimer(id);
        if (--depth == 0 && afterTick)
            afterTick();
    }

private:
    int depth = 0;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Milliseconds(SteadyClock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

[[noreturn]] void GiveUp(const char* why) {
    std::fprintf(stderr, "error: %s\n", why);
    std::_Exit(1);
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [POP-UPS]\n", argv[0]);
        return 2;
    }
    const std::size_t popUps = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 50;
    FakeClock clock;
    const std::filesystem::path storeFile = std::filesystem::path(argv[1]) / "Dazuvuz.conf";
    if (popUps == 0 || !SeedStoreWithDueMessage(storeFile, clock.Now()))
        GiveUp("no store to start from");

    ConfFileProfileStore store(storeFile);
    QtPrompts prompts;
    TickTimedMainDlg dialog(store, prompts, clock);
    prompts.SetOwner(&dialog);
    dialog.SetDueCheckInterval(kDueCheckMilliseconds);

    std::vector<double> latencies;
    const FirstPixelsOfEachShow user([&](QWidget& window) {
        auto* shown = qobject_cast<CShowDazuvuzDlg*>(&window);
        if (!shown) {
            if (&window != &dialog)
                GiveUp("a window other than the pop-up opened");
            return;
        }
        latencies.push_back(Milliseconds(SteadyClock::now() - dialog.tickStart));
        clock.Advance(60);
        shown->Item<QPushButton>(IDOK)->click();
    });
    dialog.afterTick = [&] {
        if (latencies.size() >= popUps)
            dialog.EndDialog(IDOK);
    };
    QTimer::singleShot(static_cast<int>(popUps) * 1000 + 10000, [] { GiveUp("the pop-ups stopped coming"); });
    dialog.DoModal();

    const auto [fastest, slowest] = std::minmax_element(latencies.begin(), latencies.end());
    std::printf("pop-up latency (tick to first pixels): median %.1f ms of %zu pop-ups (fastest %.1f, slowest "
                "%.1f) (goal: at most 50 ms)\n",
                Median(latencies), latencies.size(), *fastest, *slowest);
    return 0;
}
