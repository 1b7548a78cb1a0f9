#include "PopUpOwner.h"

#include "SwayScratchpad.h"
#include "WindowSystem.h"

#include <QWidget>
#include <QWindow>

namespace {
// Whether the program brings its own minimized window back: everywhere but as a Wayland
// client, and there from sway's scratchpad (RestoreWindow).
bool ProgramRestoresItsWindows() {
    return !OnWayland() || OnSway();
}
} // namespace

bool PopUpStandsAlone(bool programRestoresOwner, bool ownerMinimized) {
    return ownerMinimized && !programRestoresOwner;
}

QWidget* PopUpOwner(QWidget* owner, bool ownerMinimized) {
    return PopUpStandsAlone(ProgramRestoresItsWindows(), ownerMinimized) ? nullptr : owner;
}

void KeepPopUpAlone(QWidget* popUp) {
    if (!popUp->parentWidget() && popUp->windowHandle())
        popUp->windowHandle()->setTransientParent(nullptr);
}
