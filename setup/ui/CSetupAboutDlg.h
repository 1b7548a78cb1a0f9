#pragma once
#include "CDialog.h"

class CSetupAboutDlg : public CDialog {
    Q_OBJECT
public:
    explicit CSetupAboutDlg(QWidget* parent);

protected:
    bool OnInitDialog() override;
};
