/*
 * Turns the first exposure after arming into a single activation.
 */
#include "ActivationOnceMapped.h"

#include "WindowActivation.h"

void ActivationOnceMapped::FollowExposure(QWidget* dialog, bool exposed) {
    if (!armed || !exposed)
        return;
    armed = false;
    ActivateAppearedModal(dialog);
}
