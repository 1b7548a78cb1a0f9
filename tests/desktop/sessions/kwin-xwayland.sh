# shellcheck shell=bash disable=SC2034 # its variables are read by the files that source it
# KDE's compositor, KWin, nested on a private X server; the programs run on its XWayland.
SESSION_PACKAGES=(xvfb x11-utils xdotool kwin-wayland)
source "$HARNESS_DIR/lib/x11.sh"
source "$HARNESS_DIR/lib/kwin.sh"

session_requires() { kwin_requires; }

session_start() {
  kwin_start || return 1
  export DISPLAY=$KWIN_XWAYLAND
  x11_wait_for_wm
}

session_stop() { kwin_stop; }

session_windows() { x11_windows; }

# Clicks as a mouse on KWin's own window does. KWin 6.7 takes the keys that xdotool sends
# through XWayland, but not its pointer moves: KWin's cursor stayed where it was, and the click
# landed there.
click_at() { DISPLAY=$SCREEN_DISPLAY xdotool mousemove --window "$SCREEN_WINDOW" "$1" "$2" click 1; }
