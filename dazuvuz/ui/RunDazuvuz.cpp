#include "RunDazuvuz.h"

#include "PlatformSelection.h"
#include "StartupMarks.h"
#include "SwayModalFocus.h"
#include "WindowActivation.h"

#include <QApplication>

#include <csignal>

int RunDazuvuz(int argc, char* argv[], CDazuvuzApp& theApp) {
    StartupMark("main");
    // A full disk must fail a save, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    PreferX11OnWayland();
    theApp.SetLaunch(ActivationRequest::FromEnvironment());
    QApplication application(argc, argv);
    ReportPlatformFallback();
    StartupMark("application");
    KeepMinimizedDialogsFromActivatingOnFocusChanges();
    KeepModalWindowsInFrontInSway();
    application.setQuitOnLastWindowClosed(false);
    theApp.InitInstance();
    return 0;
}
