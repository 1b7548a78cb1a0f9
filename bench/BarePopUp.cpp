// bare_popup_bench [POP-UPS]: the yardstick for the pop-up latency. A plain Qt program does
// what the reminder does when a message falls due, laid out by Qt and with nothing read or
// stored: from a 100 ms timer's tick it brings back its main dialog (the controls of the
// reminder's, BareMainControls.h), beeps as the reminder does (the desktop's warning sound on the
// sound thread of platform/gui, the display bell where that fails), runs a modal dialog of the display
// dialog's size with its controls (caption, text, schedule line, a clock line refreshed twice a second, OK)
// and minimizes the main dialog again once OK has closed it. Prints the median time from the tick to the
// pop-up's first pixels.
#include "BareMainControls.h"
#include "DesktopSound.h"
#include "FirstPixelsOfEachShow.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
using SteadyClock = std::chrono::steady_clock;

constexpr int kTickMilliseconds = 100;

QLabel* CentredLine(const QString& text, QVBoxLayout& column) {
    auto* line = new QLabel(text);
    line->setAlignment(Qt::AlignCenter);
    column.addWidget(line);
    return line;
}

// The display dialog's controls: a frame with the text and the schedule, a frame with the
// running clock, and OK.
void RunPopUp(QWidget& owner) {
    QDialog popUp(&owner, Qt::Dialog | Qt::WindowStaysOnTopHint);
    popUp.setWindowTitle(QStringLiteral("Due"));
    auto* column = new QVBoxLayout(&popUp);
    auto* message = new QGroupBox;
    auto* messageColumn = new QVBoxLayout(message);
    QLabel* text = CentredLine(QStringLiteral("Text of Due"), *messageColumn);
    text->setWordWrap(true);
    text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    CentredLine(QStringLiteral("Shown on 366 days from the date given, every minute."), *messageColumn);
    column->addWidget(message);
    auto* clockFrame = new QGroupBox;
    auto* clockColumn = new QVBoxLayout(clockFrame);
    QLabel* clock = CentredLine(QTime::currentTime().toString(), *clockColumn);
    column->addWidget(clockFrame);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &popUp, &QDialog::accept);
    column->addWidget(ok, 0, Qt::AlignHCenter);
    QTimer clockTimer;
    QObject::connect(&clockTimer, &QTimer::timeout, clock,
                     [clock] { clock->setText(QTime::currentTime().toString()); });
    clockTimer.start(500);
    // The display dialog's size, 392 x 156 dialog units: a unit is a quarter of the font's
    // average character width across and an eighth of its height down, as in the templates.
    const QFontMetrics metrics(popUp.font());
    popUp.resize(metrics.averageCharWidth() * 392 / 4, metrics.height() * 156 / 8);
    popUp.exec();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const std::size_t popUps = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
    if (popUps == 0)
        return 2;
    QDialog owner;
    owner.setWindowTitle(QStringLiteral("BarePopUp"));
    AddMainDialogControls(owner);

    SteadyClock::time_point tickStart;
    std::vector<double> latencies;
    const FirstPixelsOfEachShow user([&](QWidget& window) {
        if (&window == &owner)
            return;
        latencies.push_back(
            std::chrono::duration<double, std::milli>(SteadyClock::now() - tickStart).count());
        if (auto* ok = window.findChild<QPushButton*>())
            ok->click();
    });
    QTimer tick;
    tick.setTimerType(Qt::CoarseTimer);
    bool inPopUp = false;
    QObject::connect(&tick, &QTimer::timeout, &owner, [&] {
        if (inPopUp)
            return;
        inPopUp = true;
        tickStart = SteadyClock::now();
        owner.showNormal();
        owner.raise();
        owner.activateWindow();
        PlayWarningSound([] { QApplication::beep(); });
        RunPopUp(owner);
        owner.showMinimized();
        inPopUp = false;
        if (latencies.size() >= popUps)
            owner.done(QDialog::Accepted);
    });
    tick.start(kTickMilliseconds);
    QTimer::singleShot(static_cast<int>(popUps) * 1000 + 10000, [] {
        std::fprintf(stderr, "error: the pop-ups stopped coming\n");
        std::_Exit(1);
    });
    owner.exec();

    const auto [fastest, slowest] = std::minmax_element(latencies.begin(), latencies.end());
    std::printf("bare Qt pop-up latency (tick to first pixels): median %.1f ms of %zu pop-ups (fastest %.1f, "
                "slowest %.1f)\n",
                Median(latencies), latencies.size(), *fastest, *slowest);
    return 0;
}
