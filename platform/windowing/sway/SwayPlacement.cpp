#include "SwayPlacement.h"

#include "SwayIpc.h"
#include "SwayWindow.h"
#include "WindowSystem.h"

#include <QEvent>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <string>

namespace {
// Moves a floating window's whole frame, sway's border included, to corner of the layout.
std::string MoveCommand(const QPoint& corner) {
    return "move absolute position " + std::to_string(corner.x()) + " " + std::to_string(corner.y());
}

// Waits for the window's show, then asks sway until it knows the window: sway adds it to its
// tree only once the client has drawn it, a moment after Qt has shown it.
class MoveWhenMapped : public QObject {
public:
    static constexpr const char* kName = "moveOnSwayWhenMapped";

    MoveWhenMapped(QWidget* window, const QPoint& corner) : QObject(window), window(window), corner(corner) {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
        if (window->isVisible())
            Try();
    }

    void SetCorner(const QPoint& newCorner) { corner = newCorner; }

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
        if (window->isVisible() && RunSwayCommandOnWindow(*window, MoveCommand(corner))) {
            deleteLater();
            return;
        }
        if (tries < kMostTries)
            QTimer::singleShot(kRetryMilliseconds, this, [this] { Try(); });
        else
            deleteLater();
    }

    QWidget* window;
    QPoint corner;
    int tries = 0;
};
} // namespace

void PlaceOnSwayAt(QWidget* window, const QPoint& corner) {
    if (!OnSway())
        return;
    auto* pending = static_cast<MoveWhenMapped*>(
        window->findChild<QObject*>(QLatin1String(MoveWhenMapped::kName), Qt::FindDirectChildrenOnly));
    if (pending)
        pending->SetCorner(corner);
    else
        new MoveWhenMapped(window, corner);
}
