# shellcheck shell=bash
# Windows of an X11 window manager (or of XWayland), read from outside: the window manager's
# client list in stacking order, its WM_STATE and _NET_WM_STATE, the active window, and the
# client area from xwininfo (xdotool counts a reparenting window manager's frame twice).
# Sourced by the session files whose programs are X clients.

x11_windows() {
  local list active i=0 w name wm_state net_state geometry state full
  list=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# //p' | tr -d ',')
  active=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# //p')
  for w in $list; do
    name=$(xprop -id "$w" -notype _NET_WM_NAME WM_NAME 2>/dev/null |
      sed -n 's/^[A-Z_]*NAME = "\(.*\)"$/\1/p' | head -n1)
    wm_state=$(xprop -id "$w" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p')
    net_state=$(xprop -id "$w" _NET_WM_STATE 2>/dev/null)
    state=Normal
    [[ $wm_state == Iconic || $net_state == *_NET_WM_STATE_HIDDEN* ]] && state=Iconic
    full=false
    [[ $net_state == *_NET_WM_STATE_FULLSCREEN* ]] && full=true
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
