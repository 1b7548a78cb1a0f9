/*
 * Measures a font once, then turns dialog units into whole pixels from those two stored sizes.
 */
#include "DialogUnits.h"

#include <QFontMetrics>
#include <QString>

#include <cmath>

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    averageCharWidth = metrics.horizontalAdvance(alphabet) / 52.0;
    charHeight = metrics.height();
}

int DialogUnits::X(int units) const {
    // With an average width of 7 pixels, 50 units make 87.5, which lround takes to 88.
    return static_cast<int>(std::lround(units * averageCharWidth / 4.0));
}

int DialogUnits::Y(int units) const {
    return static_cast<int>(std::lround(units * charHeight / 8.0));
}
