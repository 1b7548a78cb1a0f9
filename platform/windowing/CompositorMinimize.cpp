#include "CompositorMinimize.h"

#include "PointerLeft.h"
#include "StartedMinimized.h"
#include "SwayScratchpad.h"
#include "WindowManagerHints.h"
#include "WindowSystem.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {
// Asks for the minimize of a window that is mapped.
void MinimizeNow(QWidget* window) {
    if (OnSway() && MoveToSwayScratchpad(*window))
        return;
    TellPointerLeft(*window);
    window->showMinimized();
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
                        MinimizeNow(target);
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

// Whether a modal window of the program other than window is open: openbox then hands the
// restore of window to that one (RequestNormalState).
bool ModalWindowOver(const QWidget* window) {
    const QWindow* modal = QGuiApplication::modalWindow();
    return modal && modal != window->windowHandle();
}
} // namespace

void MinimizeWindow(QWidget* window, std::function<bool()> stillWanted) {
    // A window that is shown already is mapped, or was put away by the compositor, which
    // takes the request as well.
    if (!OnWayland() || window->isVisible()) {
        MinimizeNow(window);
        return;
    }
    window->show();
    if (window->windowHandle())
        new MinimizeWhenExposed(window, std::move(stillWanted));
}

void RestoreWindow(QWidget* window) {
    if (OnSway())
        ShowFromSwayScratchpad(*window);
    SettleStartMinimizedRequest(window);
    const bool handedToModal = window->isMinimized() && ModalWindowOver(window);
    window->showNormal();
    if (handedToModal)
        RequestNormalState(window);
}

std::optional<bool> PutAwayByCompositor(const QWidget& window) {
    if (!OnSway() || !window.isVisible())
        return std::nullopt;
    return InSwayScratchpad(window);
}
