# shellcheck shell=bash disable=SC2034 # its variables are read by the files that source it
# GNOME's window manager, mutter, as an X11 window manager on a private X server.
SESSION_PACKAGES=(xvfb x11-utils xdotool mutter)
source "$HARNESS_DIR/lib/x11.sh"

# GNOME 50 took mutter's X11 window manager out: its mutter is a Wayland compositor only.
session_requires() {
  command -v mutter >/dev/null || skip "mutter is not installed"
  mutter --help 2>&1 | grep -q -- '--x11' || skip "this mutter ($(mutter --version 2>/dev/null | head -n1)) has no X11 window manager"
}

session_start() {
  start_xvfb || return 1
  mutter --x11 --replace --sm-disable >"$SESSION_LOG" 2>&1 &
  SESSION_PIDS+=($!)
  x11_wait_for_wm
}

session_windows() { x11_windows; }
