#pragma once
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <functional>

// Acts as the user from inside whichever modal loop is running: every 10 ms, step sees the
// active modal widget (or none) and returns true once the user is done. A user who is not
// done within patience gives up once through giveUp, which must close what is open, so that
// a test fails instead of hanging. Returns whether the user finished without giving up.
inline bool ActAsUser(const std::function<bool(QWidget* modal)>& step,
                      const std::function<void(QWidget* modal)>& giveUp, int patienceMilliseconds = 4000) {
    bool done = false;
    bool gaveUp = false;
    QElapsedTimer patience;
    patience.start();
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (done)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (patience.elapsed() > patienceMilliseconds) {
            gaveUp = done = true;
            giveUp(modal);
            return;
        }
        done = step(modal);
    });
    user.start(10);
    return QTest::qWaitFor([&] { return done; }, patienceMilliseconds + 2000) && !gaveUp;
}
