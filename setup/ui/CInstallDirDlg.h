#pragma once
#include "CDialog.h"
#include "InstallInterfaces.h"

// The installation directory: shows the caller's path buffer and writes the edited text back
// into it (at most 199 bytes) when the edit loses the focus.
class CInstallDirDlg : public CDialog {
    Q_OBJECT
public:
    CInstallDirDlg(PathBuffer& pathBuffer, QWidget* parent);

protected:
    bool OnInitDialog() override;

private:
    PathBuffer& pathBuffer;
};
