#pragma once
#include "CDialog.h"

// The dialog that ends Setup after a completed installation.

// Stands at the top-left corner of the screen, as the error dialog does.
class CSuccessDlg : public CDialog {
    Q_OBJECT
public:
    explicit CSuccessDlg(QWidget* parent);

protected:
    bool OnInitDialog() override;
};
