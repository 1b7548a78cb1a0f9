#include "DialogLayout.h"

#include "ControlFactory.h"
#include "DialogFont.h"
#include "FieldLabels.h"
#include "WholeTextLine.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace {
// While a window is minimized, Qt names it to screen readers by its icon text, which nothing
// else sets: it is kept equal to the window's title.
class IconTextFollowsTitle final : public QObject {
public:
    explicit IconTextFollowsTitle(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
        window->setWindowIconText(window->windowTitle());
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowTitleChange) {
            if (auto* window = qobject_cast<QWidget*>(watched))
                window->setWindowIconText(window->windowTitle());
        }
        return false;
    }
};

bool HoldsOneLineOfText(const ControlTemplate& control) {
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::AutoCheckBox:
        return true;
    case ControlKind::Static:
        return control.height < 16;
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
        if (!HoldsOneLineOfText(*control) || control->width <= 0)
            continue;
        const double needed = widget->sizeHint().width();
        factor = std::max(factor, needed / units.X(control->width));
    }
    return factor;
}

// A static is drawn from its top: it reaches down as far as the lines its template's height
// holds need (a line is eight vertical units), also where that height, counted in rounded font
// heights, would leave the last line's descenders short.
QRect PlaceOf(const ControlTemplate& control, const QWidget& widget, const DialogUnits& units) {
    QRect place = units.Rect(control.x, control.y, control.width, control.height);
    if (control.kind == ControlKind::Static) {
        const int lines = std::max(1, control.height / 8);
        const int frame = widget.height() - widget.contentsRect().height();
        const int needed = WholeTextLinesHeight(QFontMetricsF(widget.font(), &widget), lines);
        place.setHeight(std::max(place.height(), needed + frame));
    }
    return place;
}
} // namespace

DialogLayout::DialogLayout(const DialogTemplate& dialog, QWidget* widget) : dialog(dialog), widget(widget) {
    widget->setFont(DialogFont(dialog));
    widget->setWindowTitle(
        QString::fromUtf8(dialog.caption.data(), static_cast<qsizetype>(dialog.caption.size())));
    new IconTextFollowsTitle(widget);

    QWidget* previousTabStop = nullptr;
    for (const ControlTemplate& control : dialog.controls) {
        QWidget* child = CreateControl(control, widget);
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
    LinkLabels();
    // Group boxes only frame the controls drawn over them.
    for (const auto& [control, child] : built) {
        if (control->kind == ControlKind::GroupBox)
            child->lower();
    }
    Apply();
}

// A field is announced by the static that labels it, which becomes its buddy: screen readers
// get the "labelled by" relation from that.
void DialogLayout::LinkLabels() {
    for (const FieldLabel& link : FieldLabels(dialog)) {
        QWidget* field = built[static_cast<qsizetype>(link.field)].second;
        if (auto* label = qobject_cast<QLabel*>(built[static_cast<qsizetype>(link.label)].second))
            label->setBuddy(field);
        field->setAccessibleName(QString::fromStdString(link.name));
        field->setAccessibleDescription(QString::fromStdString(link.description));
    }
}

void DialogLayout::Apply() {
    units = DialogUnits(widget->font());
    units.Widen(WidthFactorForTexts(built, units));
    const QSize size(units.X(dialog.width), units.Y(dialog.height));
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
            child->setGeometry(PlaceOf(*control, *child, units));
    }
}
