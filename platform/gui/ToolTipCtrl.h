#pragma once
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

// The tips of one dialog. The tools stay registered while the tips are switched off.
class ToolTipCtrl {
public:
    void AddTool(QWidget* control, const QString& text);
    void Activate(bool active);
    bool IsActive() const { return active; }

private:
    void Apply();
    QList<QPair<QPointer<QWidget>, QString>> tools;
    bool active = false;
};
