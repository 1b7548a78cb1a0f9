#include "CDazuvuzApp.h"
#include "PlatformSelection.h"
#include "StartupMarks.h"

#include <QApplication>

#include <csignal>

int main(int argc, char* argv[]) {
    // A full disk must fail a save, not end the program.
    StartupMark("main");
    std::signal(SIGXFSZ, SIG_IGN);
    PreferX11OnWayland();
    QApplication application(argc, argv);
    StartupMark("application");
    application.setQuitOnLastWindowClosed(false);
    CDazuvuzApp theApp;
    theApp.InitInstance();
    return 0;
}
