#pragma once
#include <QByteArray>

class QWidget;

// What Qt's window flags cannot ask of an X11 window manager. Both calls act on a window that
// is shown and do nothing on other window systems or offscreen.

// A title bar and a border, and nothing to minimize, maximize, close or move the window with.
void RequestFixedTitledFrame(QWidget* window);

// The window's title exactly as given, also "": Qt would put the program's name in place of an
// empty title.
void SetExactWindowTitle(QWidget* window, const QByteArray& title);
