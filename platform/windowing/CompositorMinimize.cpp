#include "CompositorMinimize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace {
bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Asks for the minimize once the window has been exposed, then goes.
class MinimizeWhenExposed : public QObject {
public:
    MinimizeWhenExposed(QWidget* widget, std::function<bool()> stillWanted)
        : QObject(widget->windowHandle()), widget(widget), stillWanted(std::move(stillWanted)) {
        widget->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window && window->isExposed()) {
            // After the expose has been handled, so the first frame is the one minimized.
            // The program may have brought the window back meanwhile.
            QPointer<QWidget> target = widget;
            QMetaObject::invokeMethod(
                qApp,
                [target, wanted = stillWanted] {
                    if (target && target->isVisible() && wanted())
                        target->showMinimized();
                },
                Qt::QueuedConnection);
            deleteLater();
            window->removeEventFilter(this);
        }
        return false;
    }

private:
    QPointer<QWidget> widget;
    std::function<bool()> stillWanted;
};
} // namespace

bool CompositorCanMinimize(const char* swaySocket, const char* currentDesktop) {
    if (swaySocket && *swaySocket)
        return false;
    // XDG_CURRENT_DESKTOP is a list separated by colons.
    std::string_view names = currentDesktop ? currentDesktop : "";
    while (!names.empty()) {
        const std::string_view name = names.substr(0, names.find(':'));
        if (name == "sway")
            return false;
        names.remove_prefix(std::min(names.size(), name.size() + 1));
    }
    return true;
}

bool WindowSystemCanMinimize() {
    return !OnWayland() || CompositorCanMinimize(std::getenv("SWAYSOCK"), std::getenv("XDG_CURRENT_DESKTOP"));
}

void MinimizeWindow(QWidget* window, std::function<bool()> stillWanted) {
    if (!OnWayland()) {
        window->showMinimized();
        return;
    }
    if (!WindowSystemCanMinimize()) {
        window->hide();
        return;
    }
    // A window that is shown already is mapped, or was put away by the compositor, which
    // takes the request as well.
    if (window->isVisible()) {
        window->showMinimized();
        return;
    }
    window->show();
    if (window->windowHandle())
        new MinimizeWhenExposed(window, std::move(stillWanted));
}
