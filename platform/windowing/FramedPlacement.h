#pragma once
#include <QPoint>
#include <QRect>

class QWidget;

// Places the whole window, frame included. An X11 window manager draws the frame only once the
// window is mapped, and some place a new window by rules of their own then (xfwm4 centres a
// dialog on its owner), so a window placed before it is placed by its client area alone: there
// it is placed once more when it is first shown, with the frame the window manager reports,
// and again when the window manager moves it by a rule of its own within a second of that.

// Centres the window on area.
void CentreWithFrame(QWidget* window, const QRect& area);
// Puts the window's top-left corner, its frame's, at corner.
void PlaceFrameAt(QWidget* window, const QPoint& corner);
