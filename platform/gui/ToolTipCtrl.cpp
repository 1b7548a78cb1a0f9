#include "ToolTipCtrl.h"

#include "CDialog.h"

void ToolTipCtrl::AddTool(QWidget* control, const QString& text) {
    // A control without a label of its own is announced by its tip, tips shown or not.
    if (control->accessibleName().isEmpty())
        control->setAccessibleName(text);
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
