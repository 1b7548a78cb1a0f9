/*
 * Measures sample text to turn a line count into a pixel height.
 */
#include "WholeTextLine.h"

#include <QStringList>

#include <cmath>

int WholeTextLinesHeight(const QFontMetricsF& metrics, int lines) {
    const QString sample = QStringList(lines, QStringLiteral("g")).join(QLatin1Char('\n'));
    const QRectF unbounded(0, 0, 1e6, 1e6);
    const qreal height = metrics.boundingRect(unbounded, Qt::AlignLeft | Qt::AlignTop, sample).height();
    // A measured height of 26.4 gives 27 + 1 = 28.
    return static_cast<int>(std::ceil(height)) + 1;
}
