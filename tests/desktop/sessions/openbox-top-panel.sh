# shellcheck shell=bash disable=SC2034 # its variables are read by the files that source it
# Openbox with a panel along the top of the screen that reserves 32 pixels of it, as GNOME Shell's
# top bar does (_NET_WORKAREA then starts at y 32): a full-screen window covers the panel, and what
# is centred over it must be centred on the whole monitor, not on the free area below the panel.
SESSION_PACKAGES=(xvfb x11-utils xdotool openbox)
source "$HARNESS_DIR/lib/x11.sh"

session_requires() {
  command -v openbox >/dev/null || skip "openbox is not installed"
  command -v xmessage >/dev/null || skip "xmessage is not installed"
}

session_start() {
  start_xvfb || return 1
  openbox --sm-disable >"$SESSION_LOG" 2>&1 &
  SESSION_PIDS+=($!)
  x11_wait_for_wm || return 1
  xmessage -name top-panel -geometry 400x20+0+0 -buttons "" panel >>"$SESSION_LOG" 2>&1 &
  SESSION_PIDS+=($!)
  local panel=""
  wait_until 'panel=$(xdotool search --classname top-panel 2>/dev/null | head -n1); [[ -n $panel ]]' 10 ||
    { echo "error: no panel window" >&2; return 1; }
  # The top strut over the screen's whole width (left right top bottom, then the start and end
  # of each edge).
  xprop -id "$panel" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL "0,0,32,0,0,0,0,0,0,65535,0,0"
  wait_until "xprop -root _NET_WORKAREA 2>/dev/null | grep -q '= 0, 32,'" 10 ||
    { echo "error: openbox reserved no room for the panel" >&2; return 1; }
}

session_windows() { x11_windows; }
