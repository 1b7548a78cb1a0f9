#pragma once
#include "CDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontInfo>
#include <QImage>
#include <QLabel>

#include <cstdlib>

namespace no_text_cut {
// The label drawn at its own height against the same label drawn three times as tall, where
// nothing of a top-aligned line can be cut: the rows they share must be the same, and the taller
// drawing must hold nothing below them. Compared in the screen's own pixels.
inline void ExpectLineDrawnWhole(QLabel& label) {
    const QRect place = label.geometry();
    const QImage drawn = label.grab().toImage();
    label.resize(place.width(), place.height() * 3);
    const QImage uncut = label.grab().toImage();
    label.setGeometry(place);
    ASSERT_EQ(drawn.width(), uncut.width());
    const QRgb background = uncut.pixel(uncut.width() - 1, uncut.height() - 1);
    int firstDifferentRow = -1;
    for (int y = 0; y < uncut.height() && firstDifferentRow < 0; ++y) {
        for (int x = 0; x < uncut.width(); ++x) {
            const QRgb expected = uncut.pixel(x, y);
            const QRgb seen = y < drawn.height() ? drawn.pixel(x, y) : background;
            if (seen != expected) {
                firstDifferentRow = y;
                break;
            }
        }
    }
    EXPECT_EQ(firstDifferentRow, -1) << '"' << label.text().toStdString() << "\" is cut in its row "
                                     << firstDifferentRow << " of " << uncut.height() << " (drawn "
                                     << drawn.height() << " rows tall, at a pixel ratio of "
                                     << drawn.devicePixelRatio() << ")";
}
} // namespace no_text_cut

// Every text must fit the control it was given: a label its width and height (a wrapped one
// at its width), a button its width; all inside the dialog. A one-line label is drawn whole,
// its descenders too, in the desktop's font at its scale; where NO_TEXT_CUT_FONT names the font
// the run is meant for, the dialog uses that font.
inline void ExpectNoTextCut(CDialog& dialog) {
    if (const char* family = std::getenv("NO_TEXT_CUT_FONT"))
        EXPECT_EQ(QFontInfo(dialog.font()).family().toStdString(), family);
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
            if (auto* label = qobject_cast<QLabel*>(child)) {
                EXPECT_LE(child->sizeHint().height(), child->height()) << text.toStdString();
                no_text_cut::ExpectLineDrawnWhole(*label);
            }
        }
        EXPECT_TRUE(dialog.rect().contains(child->geometry())) << text.toStdString();
    }
}
