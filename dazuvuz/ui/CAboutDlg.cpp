/*
 * Builds the About box from its template and centres it on opening.
 */
#include "CAboutDlg.h"

#include "DazuvuzResources.h"

CAboutDlg::CAboutDlg(QWidget* parent) : CDialog(AboutTemplate(), parent) {}

bool CAboutDlg::OnInitDialog() {
    CenterWindow();
    return true;
}
