#pragma once
#include <QRect>

class QWidget;

// Centres the whole window, frame included, on area. An X11 window manager draws the frame only
// once the window is mapped, so a window placed before it is centred by its client area alone:
// there it is centred once more when it is first shown, with the frame the window manager
// reports.
void CentreWithFrame(QWidget* window, const QRect& area);
