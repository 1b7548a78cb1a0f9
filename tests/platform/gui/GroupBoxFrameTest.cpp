#include "ControlFactory.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <memory>

// A template's group box without a title draws an etched frame: a line of the palette's Mid
// colour around the box from its top-left corner (half a text line down) to one pixel short
// of its right and bottom edges, and a Light line one pixel down and to the right of it;
// inside and outside the lines the box is the window's colour.
TEST(GroupBoxFrame, AnEtchedLineOfMidAndLight) {
    QWidget parent;
    const std::unique_ptr<QWidget> box(CreateControl({.kind = ControlKind::GroupBox}, &parent));
    box->resize(60, 40);
    QImage image(box->size(), QImage::Format_RGB32);
    image.fill(box->palette().color(QPalette::Window));
    box->render(&image);

    const QRgb mid = box->palette().color(QPalette::Mid).rgb();
    const QRgb light = box->palette().color(QPalette::Light).rgb();
    const QRgb window = box->palette().color(QPalette::Window).rgb();
    ASSERT_NE(mid, light);
    ASSERT_NE(light, window);
    const int top = box->fontMetrics().height() / 2;
    const struct {
        const char* name;
        QPoint pixel;
        QRgb colour;
    } rows[] = {
        {"dark top-left corner", {0, top}, mid},
        {"dark top line", {30, top}, mid},
        {"dark right line", {58, 20}, mid},
        {"dark bottom-right corner", {58, 38}, mid},
        {"dark left line", {0, 20}, mid},
        {"light inside the dark top-left corner", {1, top + 1}, light},
        {"light top line", {30, top + 1}, light},
        {"light right edge", {59, 20}, light},
        {"light bottom-right corner", {59, 39}, light},
        {"light bottom edge", {30, 39}, light},
        {"inside the frame", {30, 20}, window},
        {"above the frame", {30, top - 1}, window},
        {"outside the dark top-right corner", {59, top}, window},
        {"outside the dark bottom-left corner", {0, 39}, window},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(image.pixel(row.pixel), row.colour);
    }
}
