#pragma once
#include "DialogTemplate.h"
#include "DialogUnits.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QRect>

class QWidget;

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
    void LinkLabels();
    const DialogTemplate& dialog;
    QWidget* widget;
    QList<QPair<const ControlTemplate*, QWidget*>> built;
    QMap<int, QWidget*> items;
    DialogUnits units;
};
