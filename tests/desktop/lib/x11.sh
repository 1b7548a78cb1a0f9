# shellcheck shell=bash
# Windows of an X11 window manager (or of XWayland), read from outside: the window manager's
# client list in stacking order, its WM_STATE and _NET_WM_STATE, the active window, and the
# client area from xwininfo (xdotool counts a reparenting window manager's frame twice).
# Sourced by the session files whose programs are X clients.

x11_windows() {
  local list active i=0 w properties name state full geometry
  # The stacking list, or where a window manager has not set it yet (xfwm4 at first), the plain
  # client list.
  list=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# //p' | tr -d ',')
  [[ -n "$list" ]] || list=$(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# //p' | tr -d ',')
  # The first id only: xfwm4 gives two (the window and 0x0).
  active=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p')
  for w in $list; do
    properties=$(xprop -id "$w" -notype _NET_WM_NAME WM_NAME WM_STATE _NET_WM_STATE 2>/dev/null)
    name=$(sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p; s/^WM_NAME = "\(.*\)"$/\1/p' <<<"$properties" | head -n1)
    state=Normal
    [[ $properties == *"window state: Iconic"* || $properties == *_NET_WM_STATE_HIDDEN* ]] && state=Iconic
    full=false
    [[ $properties == *_NET_WM_STATE_FULLSCREEN* ]] && full=true
    geometry=$(xwininfo -id "$w" 2>/dev/null | awk -F: '
      /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
      /Width/ { wd = $2 } /Height/ { h = $2 }
      END { gsub(/ /, "", x); gsub(/ /, "", y); gsub(/ /, "", wd); gsub(/ /, "", h); print x "|" y "|" wd "|" h }')
    printf '%s|%s|%s|%s|%s|%s|%s\n' "$name" "$state" "$([[ $((w)) == $((active)) ]] && echo true || echo false)" \
      "$full" "$i" "$geometry" "$w"
    i=$((i + 1))
  done
}

# Waits until a window manager has claimed the screen (_NET_SUPPORTING_WM_CHECK on the root).
x11_wait_for_wm() {
  wait_until "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" 10 ||
    { echo "error: $SESSION_NAME did not start" >&2; return 1; }
}

# The monitors of the X screen, one a line: x y width height, primary or -.
x11_monitors() {
  xrandr --listmonitors 2>/dev/null | sed -n 's|^ *[0-9]*: \([+*]*\)[^ ]* \([0-9]*\)/[0-9]*x\([0-9]*\)/[0-9]*+\([0-9]*\)+\([0-9]*\).*|\4 \5 \2 \3 \1|p' |
    awk '{ print $1, $2, $3, $4, ($5 ~ /\*/ ? "primary" : "-") }'
}

# The frame that the window manager draws around the X window $1: left right top bottom.
x11_frame_extents() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ,)
  echo "${extents:-0 0 0 0}"
}
