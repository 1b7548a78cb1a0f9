#include "DialogLayout.h"

#include "ControlFactory.h"
#include "DialogFont.h"

#include <QWidget>

#include <algorithm>

namespace {
bool HoldsOneLineOfText(const ControlTemplate& control) {
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::AutoCheckBox:
        return true;
    case ControlKind::Static:
        return control.cy < 16;
    default:
        return false;
    }
}

// How much wider than the font's average character the horizontal unit must be so that no
// one-line text is cut: fonts differ in how wide their texts are against their average.
double WidthFactorForTexts(const QList<QPair<const ControlTemplate*, QWidget*>>& built,
                           const DialogUnits& units) {
    double factor = 1.0;
    for (const auto& [control, widget] : built) {
        if (!HoldsOneLineOfText(*control) || control->cx <= 0)
            continue;
        const double needed = widget->sizeHint().width();
        factor = std::max(factor, needed / units.X(control->cx));
    }
    return factor;
}
} // namespace

DialogLayout::DialogLayout(const DialogTemplate& dialog, QWidget* widget) : dialog(dialog), widget(widget) {
    widget->setFont(DialogFont(dialog));
    widget->setWindowTitle(
        QString::fromUtf8(dialog.caption.data(), static_cast<qsizetype>(dialog.caption.size())));

    QWidget* previousTabStop = nullptr;
    QString previousLabel;
    for (const ControlTemplate& control : dialog.controls) {
        QWidget* child = CreateControl(control, widget);
        // An edit or list is announced by the label that stands before it in the template.
        if (control.kind == ControlKind::Static && !control.text.empty())
            previousLabel = TextOf(control);
        if ((control.kind == ControlKind::Edit || control.kind == ControlKind::ListBox) &&
            !previousLabel.isEmpty())
            child->setAccessibleName(previousLabel);
        built.append({&control, child});
        if (control.style & ControlStyle::TabStop) {
            child->setFocusPolicy(Qt::StrongFocus);
            if (previousTabStop)
                QWidget::setTabOrder(previousTabStop, child);
            previousTabStop = child;
        } else if (child->focusPolicy() != Qt::NoFocus) {
            child->setFocusPolicy(Qt::ClickFocus);
        }
        if (control.style & ControlStyle::Hidden)
            child->hide();
        if (control.id != IDC_STATIC) {
            child->setObjectName(QString::number(control.id));
            items.insert(control.id, child);
        }
    }
    // Group boxes only frame the controls drawn over them.
    for (const auto& [control, child] : built) {
        if (control->kind == ControlKind::GroupBox)
            child->lower();
    }
    Apply();
}

void DialogLayout::Apply() {
    units = DialogUnits(widget->font());
    units.Widen(WidthFactorForTexts(built, units));
    const QSize size(units.X(dialog.cx), units.Y(dialog.cy));
    if (widget->size() != size) {
        const QPoint center = widget->geometry().center();
        widget->setFixedSize(size);
        if (widget->isVisible() || widget->testAttribute(Qt::WA_Moved))
            widget->move(center - QPoint(size.width() / 2, size.height() / 2));
    }
    for (const auto& [control, child] : built) {
        if (control->kind == ControlKind::Icon)
            child->move(units.X(control->x), units.Y(control->y));
        else
            child->setGeometry(units.Rect(control->x, control->y, control->cx, control->cy));
    }
}
