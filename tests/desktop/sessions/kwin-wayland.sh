# shellcheck shell=bash disable=SC2034 # its variables are read by the files that source it
# KDE's compositor, KWin, nested on a private X server; the programs are its native Wayland
# clients, and their windows are read from KWin's script interface.
SESSION_PACKAGES=(xvfb x11-utils xdotool kwin-wayland qt6-wayland)
export SESSION_CLIENTS=wayland SESSION_RESTORES_OWN_WINDOW=0
source "$HARNESS_DIR/lib/kwin.sh"

session_requires() {
  kwin_requires
  require_qt_wayland
}

session_start() {
  kwin_start || return 1
  run_as_nested_wayland_clients
}

session_stop() { kwin_stop; }

session_windows() { kwin_windows; }

activate() { focus_nested_screen; }

click_at() { xdotool mousemove --window "$SCREEN_WINDOW" "$1" "$2" click 1; }

minimize_by_desktop() { kwin_minimize "${1%%|*}"; }
