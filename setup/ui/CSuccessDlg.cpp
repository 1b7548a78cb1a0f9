#include "CSuccessDlg.h"

#include "SetupResources.h"

CSuccessDlg::CSuccessDlg(QWidget* parent) : CDialog(SuccessTemplate(), parent) {}

bool CSuccessDlg::OnInitDialog() {
    move(0, 0);
    return true;
}
