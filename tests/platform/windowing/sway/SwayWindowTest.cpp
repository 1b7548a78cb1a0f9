/*
 * Parses each case's JSON container, passes it to SwayFrameOf and compares the resulting rectangle
 * with the frame written out by hand beside it.
 */
#include "SwayWindow.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>

namespace {
// Malformed JSON gives an empty object rather than an error, so a typo in a case shows up only as
// a wrong frame.
QJsonObject Node(const char* json) {
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Containers as sway 1.7 and 1.12 report them, and the whole frame each stands for.
struct FrameCase {
    const char* shape;
    const char* node;
    // With a 25-high title bar at y 100 above a rect 178 high, this is y 100 and height 203; a
    // zero-sized deco_rect leaves the rect as it is.
    QRect frame;
};

class SwayFrame : public testing::TestWithParam<FrameCase> {};

TEST_P(SwayFrame, TakesInTheTitleBarAboveTheRect) {
    SCOPED_TRACE(GetParam().shape);
    EXPECT_EQ(SwayFrameOf(Node(GetParam().node)), GetParam().frame);
}

// Cases are named by index because shape holds spaces and commas, which GoogleTest does not allow
// in test names.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SwayFrame,
    testing::Values(FrameCase{"a floating dialog with its title bar, moved to 100,100",
                              R"({"type":"floating_con","rect":{"x":100,"y":125,"width":454,"height":178},)"
                              R"("deco_rect":{"x":100,"y":100,"width":454,"height":25}})",
                              QRect(100, 100, 454, 203)},
                    FrameCase{"a dialog whose border is not drawn yet",
                              R"({"type":"floating_con","rect":{"x":0,"y":0,"width":454,"height":203},)"
                              R"("deco_rect":{"x":0,"y":0,"width":0,"height":0}})",
                              QRect(0, 0, 454, 203)},
                    FrameCase{"a full-screen window",
                              R"({"type":"con","rect":{"x":0,"y":0,"width":1280,"height":800},)"
                              R"("deco_rect":{"x":0,"y":0,"width":0,"height":0}})",
                              QRect(0, 0, 1280, 800)}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::to_string(info.index); });
} // namespace
