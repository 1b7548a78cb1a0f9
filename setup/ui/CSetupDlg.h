#pragma once
#include "CDialog.h"

// The start dialog: the prompt, Start, Cancel and About. It asks the window manager for a frame without
// commands; any command that still arrives (close, minimize) has no effect on it.
class CSetupDlg : public CDialog {
    Q_OBJECT
public:
    explicit CSetupDlg(QWidget* parent);

protected:
    bool OnInitDialog() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
};
