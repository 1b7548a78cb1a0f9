#include "CSetupApp.h"
#include "HostFiles.h"
#include "PlatformSelection.h"

#include <QApplication>

#include <csignal>

int main(int argc, char* argv[]) {
    // A full disk must fail a copy, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    PreferX11OnWayland();
    QApplication application(argc, argv);
    ReportPlatformFallback();
    application.setQuitOnLastWindowClosed(false);
    HostFiles files;
    CSetupApp theApp(files);
    theApp.InitInstance();
    return 0;
}
