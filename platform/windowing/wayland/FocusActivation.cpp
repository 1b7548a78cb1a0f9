#include "FocusActivation.h"

#include "WindowSystem.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <utility>

void KeepMinimizedDialogsFromActivatingOnFocusChanges(std::function<bool(const QWindow*)> minimizedByUser) {
    if (!OnWayland())
        return;
    // The plugin's own connection is the only one from the application to itself.
    QObject::disconnect(qApp, &QGuiApplication::focusObjectChanged, qApp, nullptr);
    // A timer, not a queued call: a modal loop that is ending still runs the queued calls of its
    // last turn, before the code after it minimizes the dialog again.
    QObject::connect(qApp, &QGuiApplication::focusObjectChanged, qApp,
                     [minimizedByUser = std::move(minimizedByUser)] {
                         QTimer::singleShot(0, qApp, [minimizedByUser] {
                             QWindow* focus = QGuiApplication::focusWindow();
                             if (focus && !minimizedByUser(focus))
                                 focus->requestActivate();
                         });
                     });
}
