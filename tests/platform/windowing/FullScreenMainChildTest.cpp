#include "OwnerMonitor.h"
#include "QtPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
// The compositor's parent of the box without an owner that DazuvuzBox shows while main is the
// program's main window, read while the box is up; the box is then answered.
QWindow* ParentOfOwnerlessBox(QWidget& main) {
    SetMainWindow(&main);
    QWindow* parent = main.windowHandle();
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle())
            return;
        parent = box->windowHandle()->transientParent();
        seen = true;
        box->accept();
    });
    poll.start(10);
    QtPrompts prompts;
    prompts.DazuvuzBox("Installation complete.", "Success", 0);
    SetMainWindow(nullptr);
    EXPECT_TRUE(seen);
    return parent;
}
} // namespace

// On sway a full-screen window leaves full screen when a window that is not its child takes the
// focus: there, and only over a full-screen main window, the box is the main window's child.
TEST(FullScreenMainChild, AnOwnerlessBoxIsTheFullScreenMainWindowsChildOnSwayAlone) {
    struct Row {
        const char* where;
        const char* swaySocket;
        bool fullScreen;
        bool child;
    };
    const Row rows[] = {
        {"sway, full-screen main window", "/run/user/0/sway-ipc.sock", true, true},
        {"sway, main window not full screen", "/run/user/0/sway-ipc.sock", false, false},
        {"elsewhere, full-screen main window", "", true, false},
    };
    for (const Row& row : rows) {
        qputenv("SWAYSOCK", row.swaySocket);
        QWidget main;
        main.setWindowState(row.fullScreen ? Qt::WindowFullScreen : Qt::WindowNoState);
        main.show();
        QWindow* parent = ParentOfOwnerlessBox(main);
        EXPECT_EQ(parent, row.child ? main.windowHandle() : nullptr) << row.where;
    }
    qunsetenv("SWAYSOCK");
}
