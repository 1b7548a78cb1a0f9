#pragma once
#include "CDialog.h"

class CAboutDlg : public CDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent);

protected:
    bool OnInitDialog() override;
};
