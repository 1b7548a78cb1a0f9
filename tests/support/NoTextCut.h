#pragma once
#include "CDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

// Every one-line text must fit the width its control was given.
inline void ExpectNoTextCut(CDialog& dialog) {
    const auto children = dialog.findChildren<QWidget*>();
    for (QWidget* child : children) {
        QString text;
        bool oneLine = false;
        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            text = button->text();
            oneLine = true;
        } else if (auto* label = qobject_cast<QLabel*>(child)) {
            text = label->text();
            oneLine = !label->wordWrap();
        }
        if (!oneLine || text.isEmpty())
            continue;
        EXPECT_LE(child->sizeHint().width(), child->width()) << text.toStdString();
        EXPECT_TRUE(dialog.rect().contains(child->geometry())) << text.toStdString();
    }
}
