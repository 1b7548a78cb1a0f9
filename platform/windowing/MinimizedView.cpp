/*
 * Decides whether a window counts as minimized and needs restoring.
 */
#include "MinimizedView.h"

#include "CompositorMinimize.h"
#include "MinimizedState.h"

#include <QWidget>

#include <optional>

bool MinimizedAsUserSees(const QWidget& window, const MinimizedState& userActions) {
    // Tests whether there is an answer, not its value: a reported false also overrules
    // userActions.
    if (const std::optional<bool> putAway = PutAwayByCompositor(window))
        return *putAway;
    return userActions.MinimizedByUser();
}

bool NeedsRestoringToComeToFront(const QWidget& window, const MinimizedState& userActions) {
    return MinimizedAsUserSees(window, userActions) || window.isMinimized() || window.isHidden();
}
