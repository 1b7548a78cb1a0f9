#pragma once

class QWidget;

// A window manager weighs an activation only for a window it manages: a modal dialog that
// comes up over a window of the program is activated once its window has first been exposed
// (ActivateAppearedModal), not when it is shown.
class ActivationOnceMapped {
public:
    // From now until the dialog's window is next exposed.
    void Arm() { armed = true; }
    // Follows an exposure report of the dialog's shown window.
    void FollowExposure(QWidget* dialog, bool exposed);

private:
    bool armed = false;
};
