#include "SwayModalFocus.h"

#include "SwayFocus.h"
#include "SwayIpc.h"
#include "WindowSystem.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
// The modal widget that blocks the window, or nothing: a window of the modal one's own (a
// menu, a box over it) is not blocked by it.
QWidget* ModalBlocking(QWindow* window) {
    QWidget* modal = QApplication::activeModalWidget();
    const QWindow* modalWindow = modal ? modal->windowHandle() : nullptr;
    if (!window || !modalWindow || window == modalWindow ||
        modalWindow->isAncestorOf(window, QWindow::IncludeTransients))
        return nullptr;
    return modal;
}
} // namespace

void KeepModalWindowsInFrontInSway() {
    if (!OnSway())
        return;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* focus) {
        QPointer<QWidget> modal = ModalBlocking(focus);
        if (!modal)
            return;
        // After the focus change has been handled: sway is asked over its socket.
        QTimer::singleShot(0, qApp, [modal] {
            if (modal && modal->isVisible() && ModalBlocking(QGuiApplication::focusWindow()) == modal)
                FocusAppearedDialogInSway(modal);
        });
    });
}
