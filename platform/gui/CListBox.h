#pragma once
#include "ListBoxLines.h"

#include <QListWidget>

#include <string>

// A single-selection list box. A sorted one keeps its lines in alphabetical order ignoring
// case, as the lines are added; one tab stop lines up the text after a line's tab.
class CListBox : public QListWidget, public ListBoxLines {
    Q_OBJECT
public:
    explicit CListBox(bool sorted, QWidget* parent = nullptr);

    int AddString(const std::string& line) override;
    void DeleteString(int index) override;
    void ResetContent() override;
    int GetCount() const override;
    int GetCurSel() const override;
    void SetCurSel(int index);
    std::string GetText(int index) const override;
    void SetTabStop(int pixels);
    int TabStop() const { return tabStop; }

signals:
    void selectionChanged(); // the user changed the selection
    void doubleClicked();    // a double click anywhere in the list

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool sorted;
    int tabStop = 0;
};
