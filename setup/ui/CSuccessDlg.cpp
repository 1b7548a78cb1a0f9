/*
 * Builds a dialog from SuccessTemplate and places it on initialization.
 */
#include "CSuccessDlg.h"

#include "SetupResources.h"

CSuccessDlg::CSuccessDlg(QWidget* parent) : CDialog(SuccessTemplate(), parent) {}

bool CSuccessDlg::OnInitDialog() {
    PlaceAtOwnerOrigin();
    return true;
}
