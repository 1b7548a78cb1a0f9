#pragma once
#include "DialogTemplate.h"

#include <QFont>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QPair>
#include <QRect>

class QWidget;

// Converts dialog units to pixels from the dialog font's real metrics:
// one horizontal unit is a quarter of the average character width, one vertical unit an
// eighth of the character height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    int X(int units) const;
    int Y(int units) const;
    QRect Rect(int x, int y, int cx, int cy) const { return QRect(X(x), Y(y), X(cx), Y(cy)); }
    // Makes the horizontal unit wider by factor (at least 1).
    void Widen(double factor) { averageCharWidth *= factor < 1.0 ? 1.0 : factor; }

private:
    double averageCharWidth;
    int charHeight;
};

// The font that stands for the templates' "MS Sans Serif" 8: the desktop's sans font at 8 points.
QFont DialogFont(const DialogTemplate& dialog);

// An icon resource of the program: its 32x32 and 16x16 pictures.
QIcon LoadIconResource(int id);

// Creates the template's controls as children of a dialog, in template order, which also
// becomes the tab order, and places them. Apply places them again after texts changed: the
// horizontal unit grows where a one-line text would otherwise be cut.
class DialogLayout {
public:
    DialogLayout(const DialogTemplate& dialog, QWidget* widget);
    const QMap<int, QWidget*>& Items() const { return items; }
    void Apply();
    QRect MapDialogRect(int x, int y, int cx, int cy) const { return units.Rect(x, y, cx, cy); }

private:
    const DialogTemplate& dialog;
    QWidget* widget;
    QList<QPair<const ControlTemplate*, QWidget*>> built;
    QMap<int, QWidget*> items;
    DialogUnits units{QFont()};
};
