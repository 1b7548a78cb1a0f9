#include "ToolTipCtrl.h"

#include "CDialog.h"

#include <QAbstractButton>

namespace {
// Buttons and check boxes are named by the text they show.
bool ShowsItsName(const QWidget* control) {
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    return button && !button->text().isEmpty();
}
} // namespace

void ToolTipCtrl::AddTool(QWidget* control, const QString& text) {
    // Tips shown or not, the tip describes its control to screen readers; it names only a
    // control that shows no text and has no label. A description of the control's own (the
    // range beside a field) stays.
    if (!ShowsItsName(control) && control->accessibleName().isEmpty())
        control->setAccessibleName(text);
    else if (control->accessibleDescription().isEmpty())
        control->setAccessibleDescription(text);
    tools.append({control, text});
    Apply();
}

void ToolTipCtrl::AddTools(const CDialog& dialog, std::span<const ToolTip> tips, bool activate) {
    Activate(true);
    for (const ToolTip& tip : tips)
        AddTool(dialog.GetDlgItem(tip.id), QString::fromUtf8(tip.text));
    Activate(activate);
}

void ToolTipCtrl::Activate(bool isActive) {
    active = isActive;
    Apply();
}

void ToolTipCtrl::Apply() {
    for (const auto& [control, text] : tools) {
        if (control)
            control->setToolTip(active ? text : QString());
    }
}
