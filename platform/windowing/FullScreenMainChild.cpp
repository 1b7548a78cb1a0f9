/*
 * Ties an ownerless box to the full-screen main window on sway.
 */
#include "FullScreenMainChild.h"

#include "OwnerMonitor.h"
#include "SwayIpc.h"

#include <QWidget>
#include <QWindow>

bool OwnerlessBoxJoinsMainWindow(bool onSway, bool mainWindowFullScreen) {
    return onSway && mainWindowFullScreen;
}

void KeepMainWindowFullScreenUnder(QWidget* box) {
    QWidget* main = ProgramMainWindow();
    // Both native windows must exist, since the link is made between them, and the main window
    // must not become its own child.
    if (box->parentWidget() || !box->windowHandle() || !main || main == box || !main->windowHandle())
        return;
    if (OwnerlessBoxJoinsMainWindow(SwaySocketPath() != nullptr, main->isFullScreen()))
        box->windowHandle()->setTransientParent(main->windowHandle());
}
