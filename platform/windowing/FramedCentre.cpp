#include "FramedCentre.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
void MoveCentred(QWidget* window, const QRect& area) {
    QRect client = window->rect();
    client.moveCenter(area.center());
    window->move(client.topLeft());
}

// Places the client area itself, the frame's extents added: a position that counts the frame is
// left to the window manager to interpret, and a window manager still settling a window that has
// just been mapped has then put it off by the frame's height.
void MoveCentredWithFrame(QWidget* window, const QRect& area) {
    QWindow* handle = window->windowHandle();
    const QMargins frame = handle->frameMargins();
    QRect whole(QPoint(), window->size().grownBy(frame));
    whole.moveCenter(area.center());
    handle->setPosition(whole.topLeft() + QPoint(frame.left(), frame.top()));
}

// Follows the window until it is first exposed, then centres it with its frame, once.
class CentreWhenFramed : public QObject {
public:
    static constexpr const char* kName = "centreWhenFramed";

    CentreWhenFramed(QWidget* window, const QRect& area) : QObject(window), window(window), area(area) {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
        if (window->windowHandle())
            window->windowHandle()->installEventFilter(this);
    }

    void SetArea(const QRect& newArea) { area = newArea; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window && event->type() == QEvent::Show && window->windowHandle())
            window->windowHandle()->installEventFilter(this);
        if (watched == window->windowHandle() && event->type() == QEvent::Expose &&
            window->windowHandle()->isExposed() && !done) {
            done = true;
            // Once the expose has been handled: the frame's extents have come with the mapping.
            QTimer::singleShot(0, this, [this] {
                MoveCentredWithFrame(window, area);
                deleteLater();
            });
        }
        return false;
    }

private:
    QWidget* window;
    QRect area;
    bool done = false;
};

bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}
} // namespace

void CentreWithFrame(QWidget* window, const QRect& area) {
    MoveCentred(window, area);
    const bool framed = window->windowHandle() && window->windowHandle()->isExposed();
    if (!OnX11() || framed)
        return;
    // Centred again before it was shown: the last area counts.
    auto* pending = static_cast<CentreWhenFramed*>(
        window->findChild<QObject*>(QLatin1String(CentreWhenFramed::kName), Qt::FindDirectChildrenOnly));
    if (pending)
        pending->SetArea(area);
    else
        new CentreWhenFramed(window, area);
}
