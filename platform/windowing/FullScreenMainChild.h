#pragma once

class QWidget;

// sway takes a full-screen window out of full screen as soon as the focus goes to another
// window of its workspace that is not its child (transient): the user's answer to a box
// without an owner, over Setup's full-screen background, did so. On sway such a box is made
// the child of the program's full-screen main window for the compositor alone (its window's
// transient parent); the program still treats it as a box without an owner.

// Whether a box without an owner must be the compositor's child of the main window.
bool OwnerlessBoxJoinsMainWindow(bool onSway, bool mainWindowFullScreen);

// Makes the box without an owner the compositor's child of the full-screen main window on sway.
// Call once the box's window exists and before it is mapped (on its show event).
void KeepMainWindowFullScreenUnder(QWidget* box);
