#include "CDazuvuzApp.h"
#include "PlatformSelection.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    PreferX11OnWayland();
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    CDazuvuzApp theApp;
    theApp.InitInstance();
    return 0;
}
