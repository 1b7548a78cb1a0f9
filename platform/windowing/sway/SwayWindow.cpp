#include "SwayWindow.h"

#include "SwayIpc.h"
#include "SwaySession.h"

#include <QJsonObject>
#include <QWidget>

#include <algorithm>
#include <unistd.h>

namespace {
QRect RectOf(const QJsonValue& value) {
    const QJsonObject rect = value.toObject();
    return {rect.value(QLatin1String("x")).toInt(), rect.value(QLatin1String("y")).toInt(),
            rect.value(QLatin1String("width")).toInt(), rect.value(QLatin1String("height")).toInt()};
}
} // namespace

QRect SwayFrameOf(const QJsonObject& node) {
    const QRect rect = RectOf(node.value(QLatin1String("rect")));
    const int titleBar = std::max(RectOf(node.value(QLatin1String("deco_rect"))).height(), 0);
    return rect.adjusted(0, -titleBar, 0, 0);
}

std::optional<SwayWindow> FindSwayWindow(const QWidget& window) {
    const std::optional<std::string> tree = SwayTreeNow();
    if (!tree)
        return std::nullopt;
    SwayWindow found;
    const QString title = window.windowTitle();
    ForEachSwayNode(*tree, [&found, &title](const QJsonObject& node, bool inScratchpad) {
        if (IsSwayWindowOf(node, getpid(), title))
            found = {node.value(QLatin1String("id")).toInteger(-1), inScratchpad, SwayFrameOf(node)};
    });
    if (found.id < 0)
        return std::nullopt;
    return found;
}

bool RunSwayCommandOnWindow(const QWidget& window, const std::string& command) {
    const std::optional<SwayWindow> found = FindSwayWindow(window);
    return found && RunSwayCommandOn(found->id, command);
}
