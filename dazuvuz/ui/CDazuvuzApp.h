#pragma once
#include "ActivationRequest.h"
#include "Clock.h"

// The application object: names the store, runs the main dialog modally and ends the
// program when it closes. Nothing is saved at the end.
class CDazuvuzApp {
public:
    // The system clock, and the due check every ten seconds.
    CDazuvuzApp();
    // Another clock and due-check period, for running the whole program on simulated time.
    CDazuvuzApp(const Clock& clock, int dueCheckMilliseconds);

    // What the launcher gave this start, read before the application object exists.
    void SetLaunch(const ActivationRequest& request) { launch = request; }
    bool InitInstance();

private:
    SystemClock systemClock;
    const Clock& clock;
    int dueCheckMilliseconds;
    ActivationRequest launch;
};
