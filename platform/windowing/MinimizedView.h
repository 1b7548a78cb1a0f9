#pragma once

class MinimizedState;
class QWidget;

// Minimized as the user sees the window: the program's one answer to "is it minimized?". The
// window system's own report (QWidget::isMinimized) is not it: a window manager may refuse a
// request, have no minimized state, or (Qt on Wayland) forget it a moment later. Where the
// compositor says on request whether it put the window away (sway's scratchpad), that is what
// the user sees; elsewhere what the user did (MinimizedState).
bool MinimizedAsUserSees(const QWidget& window, const MinimizedState& userActions);

// Whether the window has to be shown normally before it can come to the front: minimized as the
// user sees it, minimized as the window system still reports it, or not shown at all.
bool NeedsRestoringToComeToFront(const QWidget& window, const MinimizedState& userActions);
