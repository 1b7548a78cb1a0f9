#pragma once

class QWidget;

// The window a pop-up that must be seen is made a child of. A compositor keeps a child with
// its parent, above it (GNOME hides the children of a minimized window with it), and on most
// Wayland compositors a client cannot restore its own window: a pop-up that comes up while its
// owner is minimized has no parent there and stands on its own. Where the program brings its
// window back itself (X11; sway, from its scratchpad), the pop-up keeps its owner: standing
// alone beside the restored owner, a click on the owner raised it over the pop-up that blocks
// it. A pop-up alone stays modal for the program (a dialog run with exec is application-modal
// whether it has a parent or not).

// Whether the pop-up must stand alone: while its owner is minimized, where the program cannot
// bring the owner back.
bool PopUpStandsAlone(bool programRestoresOwner, bool ownerMinimized);

// The pop-up's parent for this program's window system: owner, or nothing.
QWidget* PopUpOwner(QWidget* owner, bool ownerMinimized);

// Where a pop-up has no parent, Qt may give its window one of its own choosing (the active
// window); this keeps it alone. Call once the pop-up's window exists (on its show event).
void KeepPopUpAlone(QWidget* popUp);
