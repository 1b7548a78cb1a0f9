#pragma once
#include "CDialog.h"
#include "DazuvuzEntry.h"
#include "ToolTipCtrl.h"

#include <string>

// Edits every stored field of a working copy that belongs to the caller. Each edit writes its
// field when it loses the focus, each check box flips its field at once; nothing is checked
// here, the caller validates the copy after OK.
class CEditDazuvuzDlg : public CDialog {
    Q_OBJECT
public:
    CEditDazuvuzDlg(DazuvuzEntry* editedEntry, int tooltipsEnabled, QWidget* parent);

    void UpdateDateFields();
    ToolTipCtrl& ToolTips() { return toolTip; }

protected:
    bool OnInitDialog() override;

private:
    void ConnectFields();
    void ReadNumber(int id, std::int32_t DazuvuzEntry::*field);
    void SetDlgItemInt(int id, std::int32_t value);

    ToolTipCtrl toolTip;
    // The controls' texts that stand for what the working copy holds now.
    std::string nameInCopy;
    std::string textInCopy;
    int tooltipsEnabled;
    DazuvuzEntry* editedEntry;
};
