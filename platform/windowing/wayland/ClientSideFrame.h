#pragma once

class QResizeEvent;
class QWidget;

// Where Qt draws the window's frame itself (its own decorations on Wayland, when the compositor
// leaves them to the client), a window of fixed size is first sized before the frame is
// counted, and the window system then makes the whole window, frame and all, the size the
// window alone should have: the window is cut. Asked once more, its fixed size counts the
// frame. Only that size is taken for this: a window system that insists on another size is not
// asked again and again. Call from the window's resize event, after the base class's.
void RefitFixedSizeAfterFrame(QWidget* window, const QResizeEvent& event);
