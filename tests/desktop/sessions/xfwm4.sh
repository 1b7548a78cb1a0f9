# shellcheck shell=bash disable=SC2034 # its variables are read by the files that source it
# Xfce's window manager on a private X server (its settings live on the session bus).
SESSION_PACKAGES=(xvfb x11-utils xdotool xfwm4 xfconf)
source "$HARNESS_DIR/lib/x11.sh"

session_requires() { command -v xfwm4 >/dev/null || skip "xfwm4 is not installed"; }

session_start() {
  start_xvfb || return 1
  xfwm4 --compositor=off >"$SESSION_LOG" 2>&1 &
  SESSION_PIDS+=($!)
  x11_wait_for_wm
}

session_windows() { x11_windows; }
