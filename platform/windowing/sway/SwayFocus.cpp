#include "SwayFocus.h"

#include "SwayIpc.h"
#include "SwaySession.h"

#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace {
// How often and how many times a dialog that has just appeared is looked for in sway's tree:
// sway shows a window once its first frame is drawn, after Qt reports it exposed.
constexpr int kFocusPollMilliseconds = 50;
constexpr int kFocusPolls = 20;
} // namespace

SwayFocusStep FocusStepFor(const std::string& tree, qint64 pid, const QString& title) {
    // The program's window of that title that sway shows, and the window that has the focus.
    QJsonObject window;
    QJsonObject focused;
    ForEachSwayNode(tree, [&](const QJsonObject& node, bool inScratchpad) {
        if (node.value(QLatin1String("focused")).toBool())
            focused = node;
        if (!inScratchpad && IsSwayWindowOf(node, pid, title))
            window = node;
    });
    if (window.isEmpty())
        return {SwayFocusStep::Wait};
    if (window.value(QLatin1String("focused")).toBool() ||
        focused.value(QLatin1String("pid")).toInteger(-1) != pid)
        return {SwayFocusStep::Leave};
    return {SwayFocusStep::Focus, window.value(QLatin1String("id")).toInteger(-1)};
}

void FocusAppearedDialogInSway(QWidget* dialog) {
    if (!SwaySocketPath())
        return;
    auto* timer = new QTimer(dialog);
    timer->setInterval(kFocusPollMilliseconds);
    QObject::connect(timer, &QTimer::timeout, dialog, [timer, dialog, polls = 0]() mutable {
        const std::optional<std::string> tree = SwayTreeNow();
        const SwayFocusStep step =
            tree ? FocusStepFor(*tree, getpid(), dialog->windowTitle()) : SwayFocusStep{SwayFocusStep::Leave};
        if (step.what == SwayFocusStep::Focus)
            RunSwayCommandOn(step.id, "focus");
        if (step.what != SwayFocusStep::Wait || ++polls >= kFocusPolls || !dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}
