#pragma once
#include "SentKeyEvents.h"

#include <QHash>
#include <QObject>

class QKeyEvent;
class QWidget;

// Keeps a key held down from acting in a window that appears by itself. A window that takes
// the keyboard focus on its own receives the auto-repeat of any key that is still down, such
// as the Return that closed the previous pop-up or one the user is holding in another program,
// and would close at once before it is even drawn. Only fresh key presses reach the window;
// auto-repeated ones are swallowed: those the window system marks as such, and a press that
// comes at the very moment its key was released, which is how a repeat arrives when the
// window system could not tell (X11 pairs them, and Qt sees the pair only if both have
// arrived). Either kind is a repeat only if the window system made it: key events that another
// program sends to the window, as automation and assistive tools do, come at one moment (or
// marked as repeats) without any key being down, and each is a fresh press. Lives as long as
// the window it watches.
class HeldKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit HeldKeyFilter(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsInWatchedWindow(QObject* receiver) const;
    bool LooksLikeRepeat(const QKeyEvent& key);

    QWidget* window;
    SentKeyEvents sentKeys;
    QHash<int, quint64> releasedAt; // key code to the time of its last release
};
