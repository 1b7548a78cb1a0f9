#pragma once
#include "CDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

// Every text must fit the control it was given: a label its width and height (a wrapped one
// at its width), a button its width; all inside the dialog.
inline void ExpectNoTextCut(CDialog& dialog) {
    const auto children = dialog.findChildren<QWidget*>();
    for (QWidget* child : children) {
        QString text;
        bool wrapped = false;
        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            text = button->text();
        } else if (auto* label = qobject_cast<QLabel*>(child)) {
            text = label->text();
            wrapped = label->wordWrap();
        }
        if (text.isEmpty())
            continue;
        if (wrapped) {
            EXPECT_LE(child->heightForWidth(child->width()), child->height()) << text.toStdString();
        } else {
            EXPECT_LE(child->sizeHint().width(), child->width()) << text.toStdString();
            if (qobject_cast<QLabel*>(child)) {
                EXPECT_LE(child->sizeHint().height(), child->height()) << text.toStdString();
            }
        }
        EXPECT_TRUE(dialog.rect().contains(child->geometry())) << text.toStdString();
    }
}
