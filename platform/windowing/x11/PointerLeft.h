#pragma once

class QWidget;

// Tells a window that is about to be put away that the pointer has left it, once. Qt hides a
// minimized window's controls one by one, and while it thinks the pointer is over the window it
// asks the window system where the pointer is for each control: on X11 a round trip to the
// server each, some twenty for the main dialog. Does nothing where the pointer is elsewhere.
void TellPointerLeft(QWidget& window);
