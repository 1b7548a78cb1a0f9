#pragma once
// Many starts at once, as when a launcher is clicked again and again or a session restores
// itself: one copy runs, and every other start reaches it and ends, although it is still
// starting up when they ask and they are more than it serves at a time. Written once and run by
// two drivers: the instance helper over the lock alone (core_SingleInstance.ManyStartsAtOnce…)
// and the reminder program itself (ui_OneCopyPerStore.ManyStartsAtOnce…).
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>

#include <algorithm>
#include <memory>
#include <vector>

class ManyStartsDriver {
public:
    ManyStartsDriver() = default;
    virtual ~ManyStartsDriver() = default;
    ManyStartsDriver(const ManyStartsDriver&) = delete;
    ManyStartsDriver& operator=(const ManyStartsDriver&) = delete;

    // One more start over the same store, not waited for.
    virtual QProcess& Start() = 0;
    virtual const std::vector<std::unique_ptr<QProcess>>& Processes() = 0;
    // The exit code of a start that handed over to the running copy.
    virtual int HandedOverCode() = 0;
    // How long all the starts may take to end.
    virtual int PatienceMilliseconds() = 0;
};

struct ManyStartsOutcome {
    QProcess* running = nullptr;
    int handedOver = 0;
};

inline ManyStartsOutcome RunManyStartsAtOnce(ManyStartsDriver& d, int starts) {
    for (int i = 0; i < starts; ++i)
        d.Start();
    const auto ended = [&] {
        return std::count_if(d.Processes().begin(), d.Processes().end(),
                             [](const auto& process) { return process->state() == QProcess::NotRunning; });
    };
    for (QDeadlineTimer deadline(d.PatienceMilliseconds()); ended() < starts - 1 && !deadline.hasExpired();) {
        for (const auto& process : d.Processes())
            process->waitForFinished(10);
    }
    ManyStartsOutcome outcome;
    for (const auto& process : d.Processes()) {
        if (process->state() != QProcess::NotRunning) {
            EXPECT_EQ(outcome.running, nullptr) << "a second copy runs or a start hangs";
            outcome.running = process.get();
            continue;
        }
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), d.HandedOverCode());
        outcome.handedOver +=
            process->exitStatus() == QProcess::NormalExit && process->exitCode() == d.HandedOverCode();
    }
    EXPECT_NE(outcome.running, nullptr) << "no copy runs";
    EXPECT_EQ(outcome.handedOver, starts - 1) << "each start but one ends by itself";
    return outcome;
}
