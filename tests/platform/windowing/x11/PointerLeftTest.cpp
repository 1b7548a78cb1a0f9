#include "CompositorMinimize.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGridLayout>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <dlfcn.h>
#include <xcb/xcb.h>

namespace {
std::atomic<int> pointerQueries = 0;
} // namespace

// Every pointer query of the program's X connection passes here on its way to libxcb (the
// test program exports it, so it stands before libxcb's for Qt's platform plugin).
extern "C" xcb_query_pointer_cookie_t xcb_query_pointer(xcb_connection_t* connection, xcb_window_t window) {
    static const auto forward =
        reinterpret_cast<decltype(&xcb_query_pointer)>(dlsym(RTLD_NEXT, "xcb_query_pointer"));
    ++pointerQueries;
    return forward(connection, window);
}

// Qt hides the controls of a minimized window one by one, and asked the X server where the
// pointer was for each of them while the pointer was over the window.
TEST(PointerLeft, MinimizingAWindowUnderThePointerAsksTheServerAtMostOnce) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs on a real X server";
    QWidget window;
    auto* grid = new QGridLayout(&window);
    for (int i = 0; i < 20; ++i)
        grid->addWidget(new QPushButton(QStringLiteral("Control %1").arg(i)), i / 4, i % 4);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCursor::setPos(window.mapToGlobal(window.rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.underMouse(); }, 5000)) << "the pointer over the window";

    const int before = pointerQueries;
    MinimizeWindow(&window, [] { return true; });
    EXPECT_LE(pointerQueries - before, 1);

    // Back under the pointer once the window manager has put it away and brought it back,
    // the window knows it again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.windowHandle()->isExposed(); }, 5000));
    RestoreWindow(&window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.underMouse(); }, 5000));
}

// The pointer over a control in another window of the program: it stays under the pointer.
TEST(PointerLeft, MinimizingAnotherWindowLeavesThePointerWhereItIs) {
    QWidget minimized;
    minimized.setGeometry(0, 0, 200, 100);
    QWidget other;
    other.setGeometry(300, 300, 200, 100);
    auto* underPointer = new QPushButton(QStringLiteral("Under the pointer"), &other);
    underPointer->setGeometry(0, 0, 200, 100);
    minimized.show();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&minimized));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QCursor::setPos(underPointer->mapToGlobal(underPointer->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return underPointer->underMouse(); }, 5000));

    MinimizeWindow(&minimized, [] { return true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !minimized.windowHandle()->isExposed(); }, 5000));
    EXPECT_TRUE(underPointer->underMouse());
}
