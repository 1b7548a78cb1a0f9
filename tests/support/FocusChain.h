#pragma once
#include "CDialog.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <vector>

// A dialog's tab order, as the Tab key walks it and as its template gives it.

inline QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The controls the Tab key visits, from the first one until it comes round again.
inline std::vector<QWidget*> FocusChain() {
    std::vector<QWidget*> chain;
    QWidget* first = QApplication::focusWidget();
    if (!first)
        return chain;
    QWidget* current = first;
    do {
        chain.push_back(current);
        QTest::keyClick(current, Qt::Key_Tab);
        current = QApplication::focusWidget();
    } while (current && current != first && chain.size() < 50);
    return chain;
}

// Template order of the controls that can take the focus now.
inline std::vector<QWidget*> ExpectedChain(CDialog& dialog) {
    std::vector<QWidget*> expected;
    for (const ControlTemplate& control : dialog.Template().controls) {
        if (!(control.style & ControlStyle::TabStop) || control.id == IDC_STATIC)
            continue;
        QWidget* widget = dialog.GetDlgItem(control.id);
        if (widget->isVisible() && widget->isEnabled())
            expected.push_back(widget);
    }
    return expected;
}

inline void ExpectTabOrderAndNames(CDialog& dialog, QWidget* start) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    start->setFocus();
    const std::vector<QWidget*> chain = FocusChain();
    const std::vector<QWidget*> expected = ExpectedChain(dialog);
    ASSERT_FALSE(expected.empty());
    // The chain starts wherever start stands in it; compare as a rotation of the template order.
    const auto offset = std::find(expected.begin(), expected.end(), chain.front()) - expected.begin();
    ASSERT_EQ(chain.size(), expected.size());
    for (std::size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(chain[i], expected[(static_cast<std::size_t>(offset) + i) % expected.size()]) << i;
        EXPECT_FALSE(AccessibleName(chain[i]).isEmpty()) << chain[i]->objectName().toStdString();
    }
}
