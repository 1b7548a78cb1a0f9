#include "RunDazuvuz.h"

#include "PlatformSelection.h"
#include "SwayModalFocus.h"
#include "WindowActivation.h"

#include <QApplication>

#include <csignal>

int RunDazuvuz(int argc, char* argv[], CDazuvuzApp& theApp) {
    // A full disk must fail a save, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    PreferX11OnWayland();
    theApp.SetLaunch(ActivationRequest::FromEnvironment());
    QApplication application(argc, argv);
    ReportPlatformFallback();
    KeepMinimizedDialogsFromActivatingOnFocusChanges();
    KeepModalWindowsInFrontInSway();
    application.setQuitOnLastWindowClosed(false);
    theApp.InitInstance();
    return 0;
}
