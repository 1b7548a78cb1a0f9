#include "SwayPlacement.h"

#include "SwayIpc.h"
#include "SwaySession.h"
#include "SwayWindow.h"
#include "WindowSystem.h"

#include <QEvent>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

namespace {
// Where a whole frame of a size goes: its top-left corner.
using Placement = std::function<QPoint(const QSize& frame)>;

// Moves a floating window's whole frame, sway's border included, to corner of the layout.
std::string MoveCommand(const QPoint& corner) {
    return "move absolute position " + std::to_string(corner.x()) + " " + std::to_string(corner.y());
}

// Waits for the window's show, then asks sway until it reports the window's frame in its place:
// sway adds the window to its tree only once the client has drawn it, a moment after Qt has
// shown it, and gives it its border and title bar a moment after that (sway 1.7), which may
// change the frame's size.
class MoveWhenMapped : public QObject {
public:
    static constexpr const char* kName = "moveOnSwayWhenMapped";

    MoveWhenMapped(QWidget* window, Placement placement)
        : QObject(window), window(window), placement(std::move(placement)) {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
        if (window->isVisible())
            Try();
    }

    void SetPlacement(Placement newPlacement) { placement = std::move(newPlacement); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window && event->type() == QEvent::Show && tries == 0)
            QTimer::singleShot(kRetryMilliseconds, this, [this] { Try(); });
        return false;
    }

private:
    static constexpr int kRetryMilliseconds = 50;
    static constexpr int kMostTries = 40;

    void Try() {
        ++tries;
        if (window->isVisible() && InPlaceOrMoved()) {
            deleteLater();
            return;
        }
        if (tries < kMostTries)
            QTimer::singleShot(kRetryMilliseconds, this, [this] { Try(); });
        else
            deleteLater();
    }

    // Whether sway reports the frame where it goes; if not, asks sway to move it there.
    bool InPlaceOrMoved() {
        const std::optional<SwayWindow> found = FindSwayWindow(*window);
        if (!found)
            return false;
        const QPoint corner = placement(found->frame.size());
        if (found->frame.topLeft() == corner)
            return true;
        RunSwayCommandOn(found->id, MoveCommand(corner));
        return false;
    }

    QWidget* window;
    Placement placement;
    int tries = 0;
};
} // namespace

namespace {
// Placed again before sway reported it in place: the last placement counts.
void PlaceOnSway(QWidget* window, Placement placement) {
    if (!OnSway())
        return;
    auto* pending = static_cast<MoveWhenMapped*>(
        window->findChild<QObject*>(QLatin1String(MoveWhenMapped::kName), Qt::FindDirectChildrenOnly));
    if (pending)
        pending->SetPlacement(std::move(placement));
    else
        new MoveWhenMapped(window, std::move(placement));
}
} // namespace

void PlaceOnSwayAt(QWidget* window, const QPoint& corner) {
    PlaceOnSway(window, [corner](const QSize&) { return corner; });
}

void CentreOnSway(QWidget* window, const QRect& area) {
    PlaceOnSway(window, [area](const QSize& frame) {
        QRect rect(QPoint(), frame);
        rect.moveCenter(area.center());
        return rect.topLeft();
    });
}
