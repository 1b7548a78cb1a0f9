#pragma once
#include <QRect>

class QWidget;

// Where a window goes on a desktop of one monitor or several: on its owner's monitor, and a
// window without an owner on the monitor of the program's main window, never across two
// monitors or at the desktop's 0,0 when that is another monitor's corner.

// The program's main window (the application object's main window), whose monitor takes the
// windows that have no owner. Until one is set they go on the primary monitor.
void SetMainWindow(QWidget* window);
// The main window set last, or nothing.
QWidget* ProgramMainWindow();

// The area a window of owner is centred in: the monitor of a full-screen owner (also before the
// window manager has given it that size), the frame of an owner in view, or the free area of the
// monitor of an owner out of view (minimized or hidden). Without an owner: the main window's
// area when it is full screen, the free area of its monitor otherwise.
QRect OwnerArea(const QWidget* owner);

// The top-left corner of owner's client area (of its monitor when it is full screen), where a
// dialog at its template position 0, 0 goes. Without an owner: the main window's monitor's.
QPoint OwnerOrigin(const QWidget* owner);

// Gives window the primary monitor's place and size, for it to cover that monitor in full screen.
void PlaceOnPrimaryMonitor(QWidget* window);
