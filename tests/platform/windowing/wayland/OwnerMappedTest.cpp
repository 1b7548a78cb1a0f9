#include "OwnerMapped.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

// A window shown over an owner that has the focus: the wait ends only once the compositor has
// given the focus to the window itself, not while its owner still has it (for Qt the owner's
// focus makes the window count as active already).
TEST(OwnerMapped, WaitsUntilTheWindowItselfHasTheFocus) {
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        << "runs on a compositor";
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == owner.windowHandle(); }, 5000))
        << "the owner has the focus";

    QWidget window(&owner, Qt::Dialog);
    window.resize(200, 100);
    window.show();
    WaitUntilMappedAndActive(&window);
    EXPECT_TRUE(window.windowHandle()->isExposed());
    EXPECT_EQ(QGuiApplication::focusWindow(), window.windowHandle());
}
