/*
 * Declares the About box, which adds its own layout and a centred position to CDialog.
 */
#pragma once
#include "CDialog.h"

// Setup's About box.

class CSetupAboutDlg : public CDialog {
    Q_OBJECT
public:
    explicit CSetupAboutDlg(QWidget* parent);

protected:
    bool OnInitDialog() override;
};
