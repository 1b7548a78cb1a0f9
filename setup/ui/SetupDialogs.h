#pragma once
#include "CDialog.h"
#include "ToolTipCtrl.h"

#include <QLabel>

// The start dialog: Start, Cancel and About. It asks the window manager for a frame without
// commands; any command that still arrives (close, minimize) has no effect on it.
class CSetupDlg : public CDialog {
    Q_OBJECT
public:
    explicit CSetupDlg(QWidget* parent);
    QLabel* PromptText() const { return promptText; }

protected:
    bool OnInitDialog() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLabel* promptText = nullptr;
};

class CSetupAboutDlg : public CDialog {
    Q_OBJECT
public:
    explicit CSetupAboutDlg(QWidget* parent);

protected:
    bool OnInitDialog() override;
};

// The closing dialogs stand at the top-left corner of the screen.
class CSuccessDlg : public CDialog {
    Q_OBJECT
public:
    explicit CSuccessDlg(QWidget* parent);

protected:
    bool OnInitDialog() override;
};

class CErrorDlg : public CDialog {
    Q_OBJECT
public:
    explicit CErrorDlg(QWidget* parent);

protected:
    bool OnInitDialog() override;
};

// The installation directory: shows the caller's path buffer and writes the edited text back
// into it (at most 199 bytes) when the edit loses the focus.
class CInstallDirDlg : public CDialog {
    Q_OBJECT
public:
    CInstallDirDlg(char (&pathBuffer)[200], QWidget* parent);

protected:
    bool OnInitDialog() override;

private:
    char (&pathBuffer)[200];
};
