#include "WindowActivation.h"

#include "ActivationToken.h"
#include "LaunchToken.h"
#include "SwayFocus.h"
#include "WindowSystem.h"
#include "XActivation.h"

#include <QWidget>

void ActivateForLaunch(QWidget* window, const ActivationRequest& launch) {
    if (OnWayland())
        HandActivationTokenToQt(launch.activationToken);
    window->raise();
    window->activateWindow();
    // A launcher's startup id carries the time of the user's launch, by which a window manager
    // that prevents focus stealing weighs the request; a start without one (from a terminal or
    // a script) was asked for just now.
    if (OnX11())
        ActivateAsOf(window, launch.StartupTime() != 0 ? launch.StartupTime() : XServerTimeNow());
}

void ActivateWindow(QWidget* window) {
    window->raise();
    window->activateWindow();
    if (OnX11())
        ActivateAsOf(window, XServerTimeNow());
}

void ActivateAppearedModal(QWidget* dialog) {
    if (OnX11())
        ActivateAsOf(dialog, XServerTimeNow());
    else if (OnWayland())
        FocusAppearedDialogInSway(dialog);
}

bool LaunchCanRaiseAnotherWindow(const ActivationRequest& launch) {
    return !OnWayland() || !launch.activationToken.empty() || CompositorOffersActivation();
}
