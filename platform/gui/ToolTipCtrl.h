#pragma once
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <span>

class CDialog;

// The tool tips of a dialog's controls, shown or hidden together.

// One control's tip: the control's id in its dialog and the tip's UTF-8 text.
struct ToolTip {
    int id;
    const char* text;
};

// The tips of one dialog. The tools stay registered while the tips are switched off.
class ToolTipCtrl {
public:
    void AddTool(QWidget* control, const QString& text);
    // Registers the tip of each control of the table, then shows the tips or not.
    void AddTools(const CDialog& dialog, std::span<const ToolTip> tips, bool activate);
    void Activate(bool active);

private:
    void Apply();
    QList<QPair<QPointer<QWidget>, QString>> tools;
    bool active = false;
};
