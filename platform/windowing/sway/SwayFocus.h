#pragma once
#include <QString>
#include <QtGlobal>

#include <string>

class QWidget;

// sway gives no focus to a window that opens over a full-screen one (sway 1.7), not even to a
// dialog of the full-screen window's own, and takes a client's activation request as no more
// than a wish for attention (its default): Setup's start dialog came up above its background
// while the keys went on to the background. Where the focus lies with a window of this program,
// the program hands it on to its dialog as a click on the dialog would (SwayIpc).

// What to do for the program's (pid's) window titled title, by sway's tree (get_tree's reply).
struct SwayFocusStep {
    enum What {
        Wait,  // sway does not show the window yet
        Leave, // it has the focus already, or the focus is another program's
        Focus, // the focus is on another window of this program: give it to container id
    } what = Wait;
    qint64 id = -1;
};
SwayFocusStep FocusStepFor(const std::string& tree, qint64 pid, const QString& title);

// Gives the focus to a dialog of this program that has just appeared, once sway shows it (for
// up to a second), where a window of this program has it.
void FocusAppearedDialogInSway(QWidget* dialog);
