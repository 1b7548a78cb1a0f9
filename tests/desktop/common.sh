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

# With SESSION_WINDOWS=kwin (a Wayland session of KWin) the windows are not X windows: KWin
# itself is asked, through its script interface on the session bus. Prints one line a window:
# caption|minimized|active|fullScreen (true or false)|place in the stacking order (0 at the
# bottom)|x|y|width|height of the client area, in pixels of KWin's screen.
kwin_windows() {
  local tag="probe$$x$RANDOM" script id
  script="$XDG_RUNTIME_DIR/$tag.js"
  cat >"$script" <<SCRIPT
const clients = workspace.clientList();
for (let i = 0; i < clients.length; ++i) {
  const c = clients[i], g = c.clientGeometry || c.frameGeometry || c.geometry;
  print("$tag|" + c.caption + "|" + c.minimized + "|" + c.active + "|" + c.fullScreen + "|" +
        c.stackingOrder + "|" + g.x + "|" + g.y + "|" + g.width + "|" + g.height);
}
print("$tag|end");
SCRIPT
  id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
    "string:$script" "string:$tag" 2>/dev/null | awk '/int32/ { print $2 }')
  [[ -n "$id" ]] && dbus-send --session --print-reply --dest=org.kde.KWin "/$id" \
    org.kde.kwin.Script.run >/dev/null 2>&1
  wait_until "grep -q '$tag|end' '$HOME/wm.log'" 2
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.unloadScript \
    "string:$tag" >/dev/null 2>&1
  rm -f "$script"
  # KWin tells windows of one caption apart by a suffix " <2>", which is not the program's.
  grep -a "$tag|" "$HOME/wm.log" | grep -v "$tag|end" | sed -e "s/^.*$tag|//" -e 's/ <[0-9]*>|/|/'

}

# The state of the window titled $1, as the user sees it: Normal or Iconic, one word a window.
named_window_states() {
  if [[ $SESSION_WINDOWS == kwin ]]; then
    kwin_windows | awk -F'|' -v n="$1" '$1 == n { print ($2 == "true" ? "Iconic" : "Normal") }'
  else
    local w
    for w in $(xdotool search --name "^$1\$" 2>/dev/null); do state_of "$w"; done
  fi
}

# Whether the window titled $1 is shown (not minimized) and has the focus.
named_window_active() {
  if [[ $SESSION_WINDOWS == kwin ]]; then
    kwin_windows | awk -F'|' -v n="$1" '$1 == n && $2 == "false" && $3 == "true" { found = 1 } END { exit !found }'
  else
    local active
    active=$(xdotool getactivewindow 2>/dev/null)
    [[ -n "$active" && "$(xdotool getwindowname "$active" 2>/dev/null)" == "$1" ]]
  fi
}

# A shown window titled $1 (the due message's pop-up), or nothing: its id, or "Normal" where
# windows are read from KWin.
shown_window() {
  if [[ $SESSION_WINDOWS == kwin ]]; then
    named_window_states "$1" | grep -m1 Normal
  else
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1
  fi
}
