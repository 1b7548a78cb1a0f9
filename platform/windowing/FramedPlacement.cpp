#include "FramedPlacement.h"

#include "SwayPlacement.h"
#include "WindowSystem.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace {
// Where the whole window of a size goes: its top-left corner.
using Placement = std::function<QPoint(const QSize& whole)>;

Placement CentredOn(const QRect& area) {
    return [area](const QSize& whole) {
        QRect rect(QPoint(), whole);
        rect.moveCenter(area.center());
        return rect.topLeft();
    };
}

Placement At(const QPoint& corner) {
    return [corner](const QSize&) { return corner; };
}

// Places the client area itself, the frame's extents added: a position that counts the frame is
// left to the window manager to interpret, and a window manager still settling a window that has
// just been mapped has then put it off by the frame's height.
void PlaceWithFrame(QWidget* window, const Placement& placement) {
    QWindow* handle = window->windowHandle();
    const QMargins frame = handle->frameMargins();
    const QPoint corner = placement(window->size().grownBy(frame));
    handle->setPosition(corner + QPoint(frame.left(), frame.top()));
}

// Follows the window until it is first exposed, then places it with its frame, once.
class PlaceWhenFramed : public QObject {
public:
    static constexpr const char* kName = "placeWhenFramed";

    PlaceWhenFramed(QWidget* window, Placement placement)
        : QObject(window), window(window), placement(std::move(placement)) {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
        if (window->windowHandle())
            window->windowHandle()->installEventFilter(this);
    }

    void SetPlacement(Placement newPlacement) { placement = std::move(newPlacement); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window && event->type() == QEvent::Show && window->windowHandle())
            window->windowHandle()->installEventFilter(this);
        if (watched == window->windowHandle() && event->type() == QEvent::Expose &&
            window->windowHandle()->isExposed() && !done) {
            done = true;
            // Once the expose has been handled: the frame's extents have come with the mapping.
            QTimer::singleShot(0, this, [this] { PlaceWithFrame(window, placement); });
            // A window manager that places a new window itself (KWin: under the pointer) may do
            // so after that: its move is answered for a moment.
            QTimer::singleShot(kSettleMilliseconds, this, [this] { deleteLater(); });
        }
        if (watched == window && event->type() == QEvent::Move && done && event->spontaneous() &&
            corrections < kMostCorrections) {
            ++corrections;
            QTimer::singleShot(0, this, [this] { PlaceWithFrame(window, placement); });
        }
        return false;
    }

private:
    static constexpr int kSettleMilliseconds = 1000;
    static constexpr int kMostCorrections = 3;

    QWidget* window;
    Placement placement;
    bool done = false;
    int corrections = 0;
};

// Placed now by what is known of the window, and on X11 once more when it is first shown.
void Place(QWidget* window, const Placement& placement) {
    window->move(placement(window->size()));
    const bool framed = window->windowHandle() && window->windowHandle()->isExposed();
    if (!OnX11() || framed)
        return;
    // Placed again before it was shown: the last placement counts.
    auto* pending = static_cast<PlaceWhenFramed*>(
        window->findChild<QObject*>(QLatin1String(PlaceWhenFramed::kName), Qt::FindDirectChildrenOnly));
    if (pending)
        pending->SetPlacement(placement);
    else
        new PlaceWhenFramed(window, placement);
}
} // namespace

void CentreWithFrame(QWidget* window, const QRect& area) {
    Place(window, CentredOn(area));
}

void PlaceFrameAt(QWidget* window, const QPoint& corner) {
    Place(window, At(corner));
    PlaceOnSwayAt(window, corner);
}
