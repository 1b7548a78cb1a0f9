#pragma once
#include <QFontMetricsF>

// The height in which so many lines of text of these metrics are drawn whole, descenders too,
// at any scale. QFontMetrics::height() rounds the ascent and the descent each, which can leave a
// line short of its font's own (Cantarell 8: 11 + 2 pixels for 10.8 + 2.4). Here the lines are
// measured as Qt lays them out, rounded up, and one pixel more takes up where the screen's
// pixels put the baseline.
int WholeTextLinesHeight(const QFontMetricsF& metrics, int lines);
