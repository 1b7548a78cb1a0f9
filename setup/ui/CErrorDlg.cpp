#include "CErrorDlg.h"

#include "SetupResources.h"

CErrorDlg::CErrorDlg(QWidget* parent) : CDialog(ErrorTemplate(), parent) {}

bool CErrorDlg::OnInitDialog() {
    PlaceAtOwnerOrigin();
    return true;
}
