/*
 * Repeats the resize of a fixed-size window that came out smaller by its frame.
 */
#include "ClientSideFrame.h"

#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

void RefitFixedSizeAfterFrame(QWidget* window, const QResizeEvent& event) {
    const QWindow* handle = window->windowHandle();
    if (!event.spontaneous() || !handle || window->minimumSize() != window->maximumSize())
        return;
    const QMargins frame = handle->frameMargins();
    // Fixed at 400x300 with margins 5, 30, 5, 5, the cut window is 390x265, which grows back to
    // 400x300.
    if (!frame.isNull() && window->size().grownBy(frame) == window->minimumSize())
        QMetaObject::invokeMethod(
            window,
            [window] {
                if (window->size() != window->minimumSize())
                    window->resize(window->minimumSize());
            },
            Qt::QueuedConnection);
}
