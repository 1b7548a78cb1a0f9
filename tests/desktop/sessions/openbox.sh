# shellcheck shell=bash disable=SC2034 # its variables are read by the files that source it
# Openbox on a private X server: a plain stacking window manager.
SESSION_PACKAGES=(xvfb x11-utils xdotool openbox)
source "$HARNESS_DIR/lib/x11.sh"

session_requires() { command -v openbox >/dev/null || skip "openbox is not installed"; }

session_start() {
  start_xvfb || return 1
  openbox --sm-disable >"$SESSION_LOG" 2>&1 &
  SESSION_PIDS+=($!)
  x11_wait_for_wm
}

session_windows() { x11_windows; }
