#pragma once

class QWidget;

// Where a dialog goes over the window of its owner (its parent widget's window; none: the main
// window's monitor), frame included, by OwnerArea, OwnerOrigin and FramedPlacement.

// Centres the dialog on its owner's window (a full-screen owner: on the owner's monitor; an
// owner out of view: on its monitor's free area).
void CentreOverOwner(QWidget* dialog);

// Puts the dialog's frame at the top-left corner of its owner's client area (a full-screen
// owner: its monitor's corner).
void PlaceAtOriginOfOwner(QWidget* dialog);
