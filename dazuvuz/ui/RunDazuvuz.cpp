/*
 * Prepares the process around the application object: the signal and platform choices come before
 * Qt starts, the window focus handling after it.
 */
#include "RunDazuvuz.h"

#include "CDialog.h"
#include "FocusActivation.h"
#include "PlatformSelection.h"
#include "SwayModalFocus.h"

#include <QApplication>

#include <csignal>

int RunDazuvuz(int argc, char* argv[], CDazuvuzApp& theApp) {
    // A full disk must fail a save, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // Must come before QApplication, whose constructor loads the platform plugin.
    PreferX11OnWayland();
    theApp.SetLaunch(ActivationRequest::FromEnvironment());
    QApplication application(argc, argv);
    ReportPlatformFallback();
    KeepMinimizedDialogsFromActivatingOnFocusChanges(DialogMinimizedByUser);
    KeepModalWindowsInFrontInSway();
    application.setQuitOnLastWindowClosed(false);
    theApp.InitInstance();
    return 0;
}
