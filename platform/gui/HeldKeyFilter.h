#pragma once
#include "KeyRepeats.h"

#include <QObject>

class QWidget;

// Keeps a key held down from acting in a window that appears by itself. A window that takes
// the keyboard focus on its own receives the auto-repeat of any key that is still down, such
// as the Return that closed the previous pop-up or one the user is holding in another program,
// and would close at once before it is even drawn. Only fresh key presses reach the window;
// the repeats the window system made are swallowed (KeyRepeats), those that another program
// sends are not. Lives as long as the window it watches.
class HeldKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit HeldKeyFilter(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsInWatchedWindow(QObject* receiver) const;

    QWidget* window;
    KeyRepeats repeats;
};
