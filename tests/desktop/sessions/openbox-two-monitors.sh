# shellcheck shell=bash disable=SC2034 # its variables are read by the files that source it
# Openbox on one X screen of 2560x800 split into two monitors of 1280x800 (RandR monitors, as a
# graphics card with two outputs side by side gives), the right one primary: the programs' windows
# must go on their owner's monitor, never across both or at the left monitor's corner, which is
# the desktop's 0,0.
SESSION_PACKAGES=(xvfb x11-utils x11-xserver-utils xdotool openbox)
source "$HARNESS_DIR/lib/x11.sh"

session_requires() {
  command -v openbox >/dev/null || skip "openbox is not installed"
  command -v xrandr >/dev/null || skip "xrandr is not installed"
}

session_start() {
  start_xvfb 2560x800 || return 1
  # The left monitor takes the screen's one output, which then counts no more as a monitor of
  # its own; the right one, primary (*), has none.
  xrandr --setmonitor left 1280/338x800/211+0+0 screen >/dev/null &&
    xrandr --setmonitor '*right' 1280/338x800/211+1280+0 none >/dev/null ||
    { echo "error: xrandr could not make two monitors" >&2; return 1; }
  openbox --sm-disable >"$SESSION_LOG" 2>&1 &
  SESSION_PIDS+=($!)
  x11_wait_for_wm
}

session_windows() { x11_windows; }

session_monitors() { x11_monitors; }
