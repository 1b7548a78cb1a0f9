#pragma once
#include <QtGlobal>

#include <optional>
#include <string>

class QWidget;

// This program's shown window in sway's tree, found by the program's process id and the
// window's title (sway knows nothing else of a client's window).
struct SwayWindow {
    qint64 id = -1;
    bool inScratchpad = false;
};

// The window's container; nothing when sway cannot be asked or does not know the window.
std::optional<SwayWindow> FindSwayWindow(const QWidget& window);

// Runs command on the window's container; false when sway could not be asked, does not know the
// window or refused.
bool RunSwayCommandOnWindow(const QWidget& window, const std::string& command);
