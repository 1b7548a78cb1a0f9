#pragma once

class QEvent;
class QWidget;

// Whether the user has minimized a window and not brought it back since, from what the user did
// rather than from what the window system last reported: a window manager may refuse to hide a
// window (or have no minimized state at all), and Qt on Wayland forgets the minimized state a
// moment after asking for it. A minimize request counts as done. Where the window system reports
// restoring (X11), the window is back when it is no longer minimized; on Wayland, where only
// activation shows it, when it becomes active.
class MinimizedState {
public:
    // reportsRestoring: the window system tells when the window is no longer minimized.
    explicit MinimizedState(bool reportsRestoring);

    void Requested(bool minimize) { minimized = minimize; }
    // Follows a window event of the window's.
    void Follow(const QWidget& window, const QEvent& event);
    bool IsMinimized() const { return minimized; }

    // Whether this program's window system reports restoring (Wayland does not).
    static bool WindowSystemReportsRestoring();

private:
    bool reportsRestoring;
    bool minimized = false;
};
