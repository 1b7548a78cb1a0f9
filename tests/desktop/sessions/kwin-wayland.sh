# shellcheck shell=bash disable=SC2034 # its variables are read by the files that source it
# KDE's compositor, KWin, nested on a private X server; the programs are its native Wayland
# clients, and their windows are read from KWin's script interface.
SESSION_PACKAGES=(xvfb x11-utils xdotool kwin-wayland qt6-wayland)
export SESSION_CLIENTS=wayland
source "$HARNESS_DIR/lib/kwin.sh"

session_requires() {
  kwin_requires
  [[ -n "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' -print -quit 2>/dev/null)" ]] ||
    skip "Qt's Wayland plugin is not installed"
}

session_start() {
  kwin_start || return 1
  # DISPLAY stays the X server KWin draws into, where keys typed reach the Wayland client that
  # has the focus.
  export QT_QPA_PLATFORM=wayland
  xdotool windowfocus "$SCREEN_WINDOW" 2>/dev/null
  true
}

session_stop() { kwin_stop; }

session_windows() { kwin_windows; }

# The keyboard goes to the window KWin draws into; KWin gives it to its active client.
activate() { xdotool mousemove --window "$SCREEN_WINDOW" 2 2 windowfocus --sync "$SCREEN_WINDOW" 2>/dev/null; }

click_at() { xdotool mousemove --window "$SCREEN_WINDOW" "$1" "$2" click 1; }
