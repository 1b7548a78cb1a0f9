#pragma once
#include "CDialog.h"

// The dialog that ends Setup after a failed installation.

// Stands at the top-left corner of the screen, as the success dialog does.
class CErrorDlg : public CDialog {
    Q_OBJECT
public:
    explicit CErrorDlg(QWidget* parent);

protected:
    bool OnInitDialog() override;
};
