#include "DesktopSound.h"

#ifdef DAZUVUZ_HAVE_CANBERRA
#include <canberra.h>

bool PlayWarningSound() {
    // Made at the first beep, not at start-up, and kept for the rest of the run.
    static ca_context* context = [] {
        ca_context* created = nullptr;
        return ca_context_create(&created) == CA_SUCCESS ? created : nullptr;
    }();
    if (!context)
        return false;
    return ca_context_play(context, 0, CA_PROP_EVENT_ID, "dialog-warning", CA_PROP_EVENT_DESCRIPTION,
                           "Reminder", nullptr) == CA_SUCCESS;
}
#else
bool PlayWarningSound() {
    return false;
}
#endif
