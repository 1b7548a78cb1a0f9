#include "SwayScratchpad.h"

#include "SwayIpc.h"
#include "SwaySession.h"

#include <QWidget>

#include <unistd.h>

namespace {
// The container of sway's tree that holds this program's window of that title, and whether it
// lies in the scratchpad's hidden workspace.
struct Found {
    qint64 id = -1;
    bool hidden = false;
};

std::optional<Found> FindWindow(const QWidget& window) {
    const std::optional<std::string> tree = SwayTreeNow();
    if (!tree)
        return std::nullopt;
    Found found;
    const QString title = window.windowTitle();
    ForEachSwayNode(*tree, [&found, &title](const QJsonObject& node, bool inScratchpad) {
        if (IsSwayWindowOf(node, getpid(), title))
            found = {node.value(QLatin1String("id")).toInteger(-1), inScratchpad};
    });
    if (found.id < 0)
        return std::nullopt;
    return found;
}

bool RunOn(const QWidget& window, const char* command) {
    const std::optional<Found> found = FindWindow(window);
    return found && RunSwayCommandOn(found->id, command);
}
} // namespace

std::optional<bool> InSwayScratchpad(const QWidget& window) {
    const std::optional<Found> found = FindWindow(window);
    if (!found)
        return std::nullopt;
    return found->hidden;
}

bool MoveToSwayScratchpad(const QWidget& window) {
    return RunOn(window, "move scratchpad");
}

bool ShowFromSwayScratchpad(const QWidget& window) {
    return InSwayScratchpad(window).value_or(false) && RunOn(window, "scratchpad show");
}
