/*
 * Finds the top-level window of a dialog's parent and hands the area or corner worked out for it
 * to the frame placement.
 */
#include "OwnerPlacement.h"

#include "FramedPlacement.h"
#include "OwnerMonitor.h"

#include <QWidget>

namespace {
const QWidget* OwnerWindowOf(const QWidget* dialog) {
    return dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
}
} // namespace

void CentreOverOwner(QWidget* dialog) {
    const QRect area = OwnerArea(OwnerWindowOf(dialog));
    // Without a screen the area is empty, and the dialog stays where it is.
    if (area.isValid())
        CentreWithFrame(dialog, area);
}

void PlaceAtOriginOfOwner(QWidget* dialog) {
    PlaceFrameAt(dialog, OwnerOrigin(OwnerWindowOf(dialog)));
}
