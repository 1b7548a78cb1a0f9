/*
 * Builds the About box from SetupAboutTemplate and centres it when it opens.
 */
#include "CSetupAboutDlg.h"

#include "SetupResources.h"

CSetupAboutDlg::CSetupAboutDlg(QWidget* parent) : CDialog(SetupAboutTemplate(), parent) {}

bool CSetupAboutDlg::OnInitDialog() {
    CenterWindow();
    return true;
}
