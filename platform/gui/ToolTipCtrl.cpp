#include "ToolTipCtrl.h"

void ToolTipCtrl::AddTool(QWidget* control, const QString& text) {
    tools.append({control, text});
    Apply();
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
