# Sourced by the desktop scenarios: what they share for looking at windows from outside.

# Waits up to $2 seconds (fractions allowed) until the shell condition $1 holds.
wait_until() {
  local tries
  tries=$(awk -v s="$2" 'BEGIN { printf "%d", s * 20 }')
  for _ in $(seq "$tries"); do eval "$1" && return 0; sleep 0.05; done
  return 1
}

# The window's ICCCM state as the window manager keeps it: Normal, Iconic or nothing.
state_of() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }

# Sets X, Y, WIDTH and HEIGHT to the window's client area on the screen. (xwininfo, since
# xdotool counts a reparenting window manager's frame twice.)
client_geometry() {
  local geometry
  geometry=$(xwininfo -id "$1")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
  WIDTH=$(sed -n 's/.*Width: *//p' <<<"$geometry")
  HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$geometry")
}
