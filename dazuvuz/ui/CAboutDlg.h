#pragma once
#include "CDialog.h"

// The reminder's About box.

class CAboutDlg : public CDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent);

protected:
    bool OnInitDialog() override;
};
