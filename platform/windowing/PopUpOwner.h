#pragma once

class QWidget;

// The window a pop-up that must be seen is made a child of. A Wayland compositor keeps a
// child with its parent (GNOME hides the children of a minimized window with it), and a client
// cannot restore its own window there: a pop-up that comes up while its owner is minimized has
// no parent on Wayland and stands on its own. It stays modal for the program (a dialog run
// with exec is application-modal whether it has a parent or not).

// Whether the pop-up must stand alone: on Wayland, while its owner is minimized.
bool PopUpStandsAlone(bool onWayland, bool ownerMinimized);

// The pop-up's parent for this program's window system: owner, or nothing.
QWidget* PopUpOwner(QWidget* owner, bool ownerMinimized);

// Where a pop-up has no parent, Qt may give its window one of its own choosing (the active
// window); this keeps it alone. Call once the pop-up's window exists (on its show event).
void KeepPopUpAlone(QWidget* popUp);
