#pragma once
#include <QtGlobal>

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

// sway has no minimized state: a window is put away in its scratchpad, and brought back with
// "scratchpad show". Where the session names a sway socket (SWAYSOCK), the program asks sway
// over it, as swaymsg does, to put its window there, to bring it back, and whether it is
// there: a window in the scratchpad counts as minimized, whoever put it there.

// Whether this session has a sway socket to ask.
bool SwayScratchpadAvailable();

// Whether the shown window titled as window is hidden in the scratchpad; nothing when sway
// cannot be asked or does not know the window.
std::optional<bool> InSwayScratchpad(const QWidget& window);

// Puts the window into the scratchpad, or brings it back from there; false when sway could not
// be asked or refused.
bool MoveToSwayScratchpad(const QWidget& window);
bool ShowFromSwayScratchpad(const QWidget& window);

// sway gives no focus to a window that opens over a full-screen one (sway 1.7), not even to a
// dialog of the full-screen window's own, and takes a client's activation request as no more
// than a wish for attention (its default): Setup's start dialog came up above its background
// while the keys went on to the background. Where the focus lies with a window of this program,
// the program hands it on to its dialog as a click on the dialog would.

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

// The reply to one message of sway's IPC (type: 0 a command, 4 the tree); nothing when the
// socket cannot be reached.
std::optional<std::string> AskSway(const std::string& socketPath, std::uint32_t type,
                                   const std::string& payload);
