# shellcheck shell=bash disable=SC2034 # its variables are read by the files that source it
# sway, headless (no screen of its own: the scenarios read windows from its tree), run as an
# ordinary user as sway expects; the programs are its native Wayland clients. sway has no
# minimized state: a window put away is in its scratchpad, which reads as Iconic here.
SESSION_PACKAGES=(sway wtype grim jq imagemagick python3 qt6-wayland util-linux socat)
export SESSION_CLIENTS=wayland
sway_user=65534

session_requires() {
  for tool in sway swaymsg wtype setpriv jq socat; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
  [[ -x /usr/bin/python3 ]] || skip "python3 is not installed"
  require_qt_wayland
}

session_start() {
  # sway's own runtime folder, the user's; the programs reach its socket through a link in ours.
  local runtime="$HOME/sway"
  mkdir -p "$runtime"
  chmod 711 "$HOME"
  chown "$sway_user:$sway_user" "$runtime"
  chmod 700 "$runtime"
  printf 'output HEADLESS-1 resolution 1280x800\nseat seat0 fallback true\n' >"$runtime/config"
  chmod 644 "$runtime/config"
  setpriv --reuid="$sway_user" --regid="$sway_user" --clear-groups env -i PATH="$PATH" HOME="$runtime" \
    XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$runtime/config" >"$SESSION_LOG" 2>&1 &
  SESSION_PIDS+=($!)
  wait_until 'compgen -G "$HOME/sway/sway-ipc.*.sock" >/dev/null && compgen -G "$HOME/sway/wayland-[0-9]" >/dev/null' 10 ||
    { echo "error: sway did not start" >&2; return 1; }
  local socket="wayland-desktop-$$"
  ln -s "$(compgen -G "$runtime/wayland-[0-9]" | head -n1)" "$XDG_RUNTIME_DIR/$socket"
  # The programs run as root here, which sway refuses to do, and they ask only a sway of their
  # own user or root: they reach this one through a relay of root's, as if sway were theirs.
  SWAYSOCK="$XDG_RUNTIME_DIR/sway-ipc-relay.sock"
  socat UNIX-LISTEN:"$SWAYSOCK",fork,umask=077 UNIX-CONNECT:"$(compgen -G "$runtime/sway-ipc.*.sock" | head -n1)" \
    >>"$SESSION_LOG" 2>&1 &
  SESSION_PIDS+=($!)
  wait_until '[[ -S $SWAYSOCK ]]' 10 || { echo "error: no relay to sway's socket" >&2; return 1; }
  export WAYLAND_DISPLAY=$socket SWAYSOCK QT_QPA_PLATFORM=wayland
  # A keyboard on the seat for the whole session, as a user's is. The headless sway has none:
  # each wtype brings one for its own lifetime, and a client that binds it only then may take
  # up the key after it went down (wl_keyboard.enter lists it as down; no press is delivered),
  # so a Return typed that way closed nothing now and then.
  wtype -s 86400000 &
  SESSION_PIDS+=($!)
  wait_until 'session_has_keyboard' 10 || { echo "error: no keyboard on sway's seat" >&2; return 1; }
  # A pointer likewise, through which sway's own cursor commands click (click_at): without one,
  # sway gives its clients no pointer at all.
  /usr/bin/python3 "$HARNESS_DIR/lib/virtual-pointer.py" >>"$SESSION_LOG" 2>&1 &
  SESSION_PIDS+=($!)
  wait_until 'session_has_pointer' 10 || { echo "error: no pointer on sway's seat" >&2; return 1; }
  swaymsg -q 'seat seat0 cursor set 640 400' 2>/dev/null
}

session_has_keyboard() { swaymsg -r -t get_inputs 2>/dev/null | grep -q '"keyboard"'; }
session_has_pointer() { swaymsg -r -t get_inputs 2>/dev/null | grep -q '"pointer"'; }

# A picture of the screen.
session_screenshot() { grim "$1"; }
session_pixel() { grim -g "$1,$2 1x1" - 2>/dev/null | convert png:- -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-Fa-f]\{6\}' | head -n1; }

# The tree's windows in order; a window in the scratchpad's hidden workspace reads as Iconic.
# Read with jq: the scenarios ask for the windows every few tenths of a second, and a Python
# started for each asking (two seconds each through a version manager's wrapper found first on
# the PATH, on a loaded machine) made them miss what lasted a few seconds, such as the main
# dialog put away between two showings.
session_windows() {
  swaymsg -r -t get_tree 2>/dev/null | jq -r '
    def windows($hidden):
      ($hidden or .name == "__i3_scratch") as $hidden
      | (if (.pid // 0) > 0 and (.type == "con" or .type == "floating_con") then [., $hidden] else empty end),
        (((.nodes // []) + (.floating_nodes // []))[] | windows($hidden));
    [windows(false)] | to_entries[]
    | .key as $stack | .value[0] as $window
    | [$window.name // "", (if .value[1] then "Iconic" else "Normal" end), $window.focused,
       ($window.fullscreen_mode // 0) > 0, $stack, $window.rect.x, $window.rect.y, $window.rect.width,
       $window.rect.height, $window.id]
    | map(tostring) | join("|")'
}

# Keys go to the focused window through the virtual keyboard protocol; the id of a window line
# is sway's container id.
key() {
  local k
  for k in "$@"; do wtype -k "$k"; done
}
# A key held down: a wtype that presses it and stays, keeping its keyboard, until key_up ends it
# (sway releases the keys of a keyboard that goes away). A wtype that presses a key and ends
# releases it at once.
key_down() {
  wtype -P "$1" -s 86400000 &
  SWAY_HELD_KEY=$!
}
key_up() {
  [[ -n "${SWAY_HELD_KEY:-}" ]] && kill "$SWAY_HELD_KEY" 2>/dev/null
  SWAY_HELD_KEY=""
}
click_at() { swaymsg -q "seat seat0 cursor set $1 $2, seat seat0 cursor press button1, seat seat0 cursor release button1"; }
activate() {
  read_window "$1"
  swaymsg -q "[con_id=$WINDOW_ID] focus" 2>/dev/null
}
session_release_keys() { key_up Return; }
# What a sway user does to put a window away, not through the program: moves it to the scratchpad.
minimize_by_desktop() {
  read_window "$1"
  swaymsg -q "[con_id=$WINDOW_ID] move scratchpad"
}
