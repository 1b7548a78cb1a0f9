// long_run_bench FOLDER: memory and open files of the reminder over a long run. Each round
// pops up the due message through the due check and closes its display dialog with OK, then
// edits another message through the main dialog's Edit command, accepts the real edit dialog
// with OK and saves to the store in FOLDER. Resident memory and open file descriptors after 100
// rounds are compared with those after LONG_RUN_ROUNDS (10,000 unless set).
#include "CEditDazuvuzDlg.h"
#include "CMainDlg.h"
#include "CShowDazuvuzDlg.h"
#include "ConfFileProfileStore.h"
#include "DueMessageStore.h"
#include "FakeClock.h"
#include "FirstPixelsOfEachShow.h"
#include "ProcessFootprint.h"
#include "QtPrompts.h"

#include <QApplication>
#include <QPushButton>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
constexpr long kWarmUpRounds = 100;
// About 100 bytes a round over 10,000 rounds: a leak of one small object a round shows; the
// allocator's and Qt's caches, which settle early, stay below it.
constexpr long kToleranceKiB = 1024;

[[noreturn]] void GiveUp(const char* why) {
    std::fprintf(stderr, "error: %s\n", why);
    std::_Exit(1);
}

long RoundsToRun() {
    const char* rounds = std::getenv("LONG_RUN_ROUNDS");
    return rounds ? std::strtol(rounds, nullptr, 10) : 10000;
}

// The user of a long run: closes every pop-up and every edit dialog with its OK button once it
// is drawn, and counts them. Any other window (an error box) ends the run.
class OkClicker {
public:
    explicit OkClicker(const QWidget& mainWindow)
        : watcher([this, &mainWindow](QWidget& window) {
              if (auto* shown = qobject_cast<CShowDazuvuzDlg*>(&window)) {
                  ++popUps;
                  shown->Item<QPushButton>(IDOK)->click();
              } else if (auto* edit = qobject_cast<CEditDazuvuzDlg*>(&window)) {
                  ++edits;
                  edit->Item<QPushButton>(IDOK)->click();
              } else if (&window != &mainWindow) {
                  GiveUp("a window other than the pop-up or the edit dialog opened");
              }
          }) {}

    long popUps = 0;
    long edits = 0;

private:
    FirstPixelsOfEachShow watcher;
};

void PopUpDueMessage(CMainDlg& dialog, FakeClock& clock) {
    clock.Advance(60);
    // One tick to re-arm the message a minute after it was shown, one to show it.
    dialog.OnTimer(1);
    dialog.OnTimer(1);
}

// The last line of the sorted list is a message dated far ahead, which the edit keeps valid.
void EditLastMessage(CMainDlg& dialog) {
    dialog.List().SetCurSel(dialog.List().GetCount() - 1);
    emit dialog.List().selectionChanged();
    dialog.Item<QPushButton>(IDC_EDIT)->click();
}

// Lets the objects that closed dialogs left for deletion go before anything is measured.
void SettleEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double MiB(long kib) {
    return static_cast<double>(kib) / 1024.0;
}

// LONG_RUN_EVERY=N prints resident memory every N rounds, in all and as heap (anonymous) and
// mapped files, to tell memory that keeps growing from caches that level off.
long RoundsBetweenReports() {
    const char* every = std::getenv("LONG_RUN_EVERY");
    return every ? std::max(0L, std::strtol(every, nullptr, 10)) : 0;
}

void ReportMemory(long round) {
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    std::printf("after %ld rounds:", round);
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:") || line.starts_with("RssAnon:") || line.starts_with("RssFile:"))
            std::printf(" %s", line.c_str());
    }
    std::printf(" heap in use: %zu kB\n", mallinfo2().uordblks / 1024);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const long rounds = RoundsToRun();
    FakeClock clock;
    const std::filesystem::path storeFile = std::filesystem::path(argv[1]) / "Dazuvuz.conf";
    if (rounds <= kWarmUpRounds || !SeedStoreWithDueMessage(storeFile, clock.Now()))
        GiveUp("no store to start from, or LONG_RUN_ROUNDS not above 100");

    ConfFileProfileStore store(storeFile);
    QtPrompts prompts;
    CMainDlg dialog(store, prompts, clock);
    prompts.SetOwner(&dialog);
    dialog.Create();
    OkClicker user(dialog);

    const long reportEvery = RoundsBetweenReports();
    const auto started = std::chrono::steady_clock::now();
    ProcessFootprint warm;
    for (long round = 1; round <= rounds; ++round) {
        PopUpDueMessage(dialog, clock);
        EditLastMessage(dialog);
        SettleEvents();
        if (round == kWarmUpRounds)
            warm = MeasureFootprint();
        if (reportEvery > 0 && round % reportEvery == 0)
            ReportMemory(round);
    }
    const ProcessFootprint last = MeasureFootprint();
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (user.popUps != rounds || user.edits != rounds)
        GiveUp("not every round showed the pop-up and the edit dialog");

    const long growth = last.residentKiB - warm.residentKiB;
    std::printf("%ld pop-ups and %ld saved edits in %.0f s\n", rounds, rounds, seconds);
    std::printf("memory after %ld rounds %.1f MiB, after %ld %.1f MiB, growth %+.2f MiB (goal: no growth, "
                "within %.0f MiB)%s\n",
                kWarmUpRounds, MiB(warm.residentKiB), rounds, MiB(last.residentKiB), MiB(growth),
                MiB(kToleranceKiB), growth <= kToleranceKiB ? "" : "  GROWS");
    std::printf("open file descriptors after %ld rounds %ld, after %ld %ld (goal: the same)%s\n",
                kWarmUpRounds, warm.openDescriptors, rounds, last.openDescriptors,
                last.openDescriptors == warm.openDescriptors ? "" : "  CHANGED");
    return 0;
}
