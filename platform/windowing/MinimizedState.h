#pragma once

#include <chrono>
#include <functional>
#include <optional>

class QEvent;
class QWidget;

// Whether the user has minimized a window and not brought it back since, from what the user did
// rather than from what the window system last reported: a window manager may refuse to hide a
// window (or have no minimized state at all), and Qt on Wayland forgets the minimized state a
// moment after asking for it. A minimize request counts as done. Where the window system reports
// restoring (X11), the window is back when it is no longer minimized; on Wayland, where only
// activation shows it, when it has stayed active for a moment (kSettle). A shown window that the
// window system reports as no longer exposed was put away by the compositor (xdg-shell's
// `suspended`, which Qt 6.8 reports so while the window's state stays Normal), whoever asked
// for it; exposed again, it is back.
class MinimizedState {
public:
    using Clock = std::chrono::steady_clock;
    // A compositor may activate a window just before it takes up a minimize request sent a
    // moment earlier (KWin activates the owner of a dialog that closes, then minimizes it): an
    // activation that ends within this time is no return.
    static constexpr Clock::duration kSettle = std::chrono::milliseconds(500);

    // reportsRestoring: the window system tells when the window is no longer minimized.
    explicit MinimizedState(bool reportsRestoring, std::function<Clock::time_point()> now = Clock::now);

    void Requested(bool minimize);
    // Follows a window event of the window's.
    void Follow(const QWidget& window, const QEvent& event);
    // Follows an exposure report of the shown window's: exposed or not. Only where restoring
    // is not reported (Wayland); elsewhere the state says it.
    void FollowExposure(bool exposed);
    bool MinimizedByUser() const;

    // Whether this program's window system reports restoring (Wayland does not).
    static bool WindowSystemReportsRestoring();

private:
    bool ActiveLongEnough() const;

    bool reportsRestoring;
    std::function<Clock::time_point()> now;
    bool minimized = false;
    // Since when a window minimized by request has been active, where only activation shows a
    // return.
    std::optional<Clock::time_point> activeSince;
    // The window has been exposed since it was shown, and then put away by the compositor.
    bool exposedOnce = false;
    bool suspended = false;
};
