#pragma once
#include <QFont>
#include <QRect>

// Converts dialog units to pixels from the dialog font's real metrics:
// one horizontal unit is a quarter of the average character width, one vertical unit an
// eighth of the character height.
class DialogUnits {
public:
    DialogUnits() = default; // no size until measured from a font
    explicit DialogUnits(const QFont& font);
    int X(int units) const;
    int Y(int units) const;
    QRect Rect(int x, int y, int cx, int cy) const { return QRect(X(x), Y(y), X(cx), Y(cy)); }
    // Makes the horizontal unit wider by factor (at least 1).
    void Widen(double factor) { averageCharWidth *= factor < 1.0 ? 1.0 : factor; }

private:
    double averageCharWidth = 0;
    int charHeight = 0;
};
