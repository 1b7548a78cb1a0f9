#include "OwnerMonitor.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {
QPointer<QWidget>& MainWindow() {
    static QPointer<QWidget> window;
    return window;
}

QScreen* MonitorOf(const QWidget* window) {
    QScreen* screen = window ? window->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

// The main window's monitor, or the primary one.
QScreen* MonitorWithoutOwner() {
    return MonitorOf(MainWindow());
}

bool InView(const QWidget* window) {
    return window->isVisible() && !window->isMinimized();
}
} // namespace

void SetMainWindow(QWidget* window) {
    MainWindow() = window;
}

QWidget* ProgramMainWindow() {
    return MainWindow();
}

QRect OwnerArea(const QWidget* owner) {
    // Over a full-screen main window (Setup's background) a box without an owner is centred on
    // what the user sees, the whole monitor: its free area leaves out a panel that the full-screen
    // window covers (GNOME Shell's top bar, 32 px, put its centre 15.5 px low).
    if (!owner && MainWindow() && MainWindow()->isFullScreen())
        return OwnerArea(MainWindow());
    if (!owner) {
        QScreen* screen = MonitorWithoutOwner();
        return screen ? screen->availableGeometry() : QRect();
    }
    QScreen* screen = MonitorOf(owner);
    if (owner->isFullScreen() && screen)
        return screen->geometry();
    if (InView(owner))
        return owner->frameGeometry();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint OwnerOrigin(const QWidget* owner) {
    QScreen* screen = owner ? MonitorOf(owner) : MonitorWithoutOwner();
    if (owner && !owner->isFullScreen() && InView(owner))
        return owner->geometry().topLeft();
    return screen ? screen->geometry().topLeft() : QPoint();
}

void PlaceOnPrimaryMonitor(QWidget* window) {
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    window->setScreen(primary);
    window->setGeometry(primary->geometry());
}
