/*
 * Ties a widget to its container in sway's tree by process id and title, and sends commands to the
 * container id so found.
 */
#include "SwayWindow.h"

#include "SwayIpc.h"
#include "SwaySession.h"

#include <QJsonObject>
#include <QWidget>

#include <unistd.h>

std::optional<SwayWindow> FindSwayWindow(const QWidget& window) {
    const std::optional<std::string> tree = SwayTreeNow();
    if (!tree)
        return std::nullopt;
    SwayWindow found;
    const QString title = window.windowTitle();
    // The walk does not stop at a match: of two windows with the same title, the last visited
    // wins.
    ForEachSwayNode(*tree, [&found, &title](const QJsonObject& node, bool inScratchpad) {
        if (IsSwayWindowOf(node, getpid(), title))
            found = {node.value(QLatin1String("id")).toInteger(-1), inScratchpad};
    });
    // Still -1 when no node matched.
    if (found.id < 0)
        return std::nullopt;
    return found;
}

bool RunSwayCommandOnWindow(const QWidget& window, const std::string& command) {
    const std::optional<SwayWindow> found = FindSwayWindow(window);
    return found && RunSwayCommandOn(found->id, command);
}
