#pragma once

// sway keeps no child window above its parent: a click on the main dialog that a modal pop-up
// blocks (or sway's focus command) raised the main dialog over the pop-up, where it took no
// keys and hid most of the pop-up. Where the focus comes to a window of the program that a
// modal window blocks, the program hands it on to the modal window (which sway raises with
// the focus), as X11 window managers do with a modal dialog. Call once the application object
// exists; does nothing outside sway.
void KeepModalWindowsInFrontInSway();
