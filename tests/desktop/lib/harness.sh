# shellcheck shell=bash
# Sourced by every desktop scenario (and by session.sh): what the scenarios share. The parts
# that differ between desktops (how to start one, how to read its windows, how to type into it)
# come from sessions/$SESSION_NAME.sh, sourced at the end.
#
# A window is read as one line: title|state|active|fullscreen|stack|x|y|width|height|id
#   state       Normal, or Iconic when minimized, hidden or put away by the desktop
#   active      true when it has the focus
#   fullscreen  true or false
#   stack       its place in the stacking order, 0 at the bottom
#   x..height   its client area in screen pixels
#   id          the X window id, or - where windows are not X windows

HARNESS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
HARNESS_PIDS=()
# Real seconds a window is given to follow what the user did (close, minimize, come back). Only
# a window that never follows fails: what is timed, is timed by the program's own clock.
PATIENCE=${PATIENCE:-10}
# What the programs are in this session: x11 or wayland clients (a session file may say wayland).
export SESSION_CLIENTS=x11
# Whether the programs can bring their own minimized window back: not as a native client of a
# Wayland compositor with a minimized state (a session file says 0), only of sway's scratchpad.
export SESSION_RESTORES_OWN_WINDOW=1

# Waits up to $2 seconds (fractions allowed) until the shell condition $1 holds; it is asked
# at least once, and once more at the end, however long asking takes on a loaded machine.
wait_until() {
  local deadline
  deadline=$(awk -v s="$2" -v now="$EPOCHREALTIME" 'BEGIN { printf "%.3f", now + s }')
  while :; do
    eval "$1" && return 0
    awk -v d="$deadline" -v now="$EPOCHREALTIME" 'BEGIN { exit !(now >= d) }' && break
    sleep 0.05
  done
  eval "$1"
}

# Processes a scenario started, ended when it fails.
track() { HARNESS_PIDS+=("$@"); }

# Ends the scenario as failed. SCENARIO names it in the message.
fail() {
  echo "FAIL (${SESSION_NAME:-?}, ${SCENARIO:-?}): $*"
  # DESKTOP_SHOTS: a folder where a failed scenario leaves a picture of the screen and its windows.
  if [[ -n "${DESKTOP_SHOTS:-}" ]]; then
    session_screenshot "$DESKTOP_SHOTS/${SESSION_NAME:-}-${SCENARIO// /-}.png" 2>/dev/null
    session_windows >"$DESKTOP_SHOTS/${SESSION_NAME:-}-${SCENARIO// /-}.windows" 2>&1
  fi
  type session_release_keys >/dev/null 2>&1 && session_release_keys
  ((${#HARNESS_PIDS[@]})) && kill "${HARNESS_PIDS[@]}" 2>/dev/null
  exit 1
}

# A remark for the matrix's table: a line that starts with "note: ", so that other lines of the
# row's log (bash's report of a job it ended, say) are not taken for one.
note() { echo "note: $*"; }

pass() { echo "PASS (${SESSION_NAME:-?}, ${SCENARIO:-?}): $*"; }

skip() { echo "skipped: $*"; exit 77; }

# The session's private X server (scripts/virtual-display.sh), the screen the scenarios
# photograph unless a nested compositor says otherwise: 1280x800 unless told ($1).
start_xvfb() {
  start_virtual_display "${1:-1280x800}" || return 1
  SESSION_PIDS+=("$virtual_display_pid")
  export SCREEN_DISPLAY=$DISPLAY SCREEN_WINDOW=root
}

# The program's store, written by the tool the programs are built beside (tools/WriteStore.cpp):
# write_store PROGRAM SHOW_MINIMIZED [NAME TEXT YYYY-MM-DD HH:MM EVERY_DAY(0|1) REPEAT_MINUTES]...
write_store() {
  local program=$1 folder="$XDG_CONFIG_HOME/Ruvello by Brannik"
  shift
  mkdir -p "$folder"
  "$(dirname "$program")/write_store" "$folder/$(basename "$program" .exe).conf" "$@"
}

# The lines of windows titled $1.
windows_titled() { session_windows | awk -F'|' -v t="$1" '$1 == t'; }

# The state of each window titled $1, one word a window, sorted and on one line ("Iconic").
window_states() { windows_titled "$1" | cut -d'|' -f2 | sort | tr '\n' ' ' | sed 's/ $//'; }

# Whether a window titled $1 is shown and has the focus.
window_active() { windows_titled "$1" | awk -F'|' '$2 == "Normal" && $3 == "true" { f = 1 } END { exit !f }'; }

# The line of a shown window titled $1, or nothing.
shown_window() { windows_titled "$1" | awk -F'|' '$2 == "Normal"' | head -n1; }

# Sets X, Y, WIDTH, HEIGHT and WINDOW_ID from a window line ($1).
# shellcheck disable=SC2034 # read by the scenarios
read_window() { IFS='|' read -r _ _ _ _ _ X Y WIDTH HEIGHT WINDOW_ID <<<"$1"; }

# The monitors of the session, one a line: x y width height primary|-. Only a session that has
# several lists them (session_monitors); with none listed, its one screen is the monitor.
monitor_list() { if type session_monitors >/dev/null 2>&1; then session_monitors; fi; }

# Sets FX, FY, FWIDTH and FHEIGHT to the whole window of line $1, frame included: the frame the
# window manager reports around an X window; a window of a compositor is read whole already.
# shellcheck disable=SC2034 # read by the scenarios
read_frame() {
  local left=0 right=0 top=0 bottom=0
  read_window "$1"
  [[ $WINDOW_ID != - ]] && type x11_frame_extents >/dev/null 2>&1 &&
    read -r left right top bottom < <(x11_frame_extents "$WINDOW_ID")
  FX=$((X - left)) FY=$((Y - top)) FWIDTH=$((WIDTH + left + right)) FHEIGHT=$((HEIGHT + top + bottom))
}

# The monitor (x y width height) that holds the whole window of line $1, frame included; nothing
# where it lies across two monitors or beyond them all.
monitor_of() {
  read_frame "$1"
  monitor_list | awk -v x="$FX" -v y="$FY" -v w="$FWIDTH" -v h="$FHEIGHT" \
    '$1 <= x && $2 <= y && x + w <= $1 + $3 && y + h <= $2 + $4 { print $1, $2, $3, $4; exit }'
}

# Whether the window of line $1 lies whole on one monitor, not at the desktop's 0,0 unless that is
# the primary monitor's corner, and on the monitor of the window of line $2 when one is given;
# sets monitor_problem to what is wrong, with a word for the other window ($3, else its owner).
on_one_monitor() {
  local monitor owner
  monitor=$(monitor_of "$1")
  read_frame "$1"
  monitor_problem="${FWIDTH}x$FHEIGHT+$FX+$FY with its frame is not on one monitor (monitors: $(monitor_list | tr '\n' ';'))"
  [[ -n "$1" && -n "$monitor" ]] || return 1
  monitor_problem="it is at the desktop's 0,0, the corner of a monitor that is not the primary one"
  ((FX == 0 && FY == 0)) && [[ "$(monitor_list | awk '$5 == "primary" { print $1, $2 }')" != "0 0" ]] && return 1
  [[ -z "${2:-}" ]] && return 0
  owner=$(monitor_of "$2")
  monitor_problem="it is on the monitor $monitor, ${3:-its owner} on ${owner:-none}"
  [[ "$monitor" == "$owner" ]]
}

# Fails unless the window that the command $2 prints the line of (called $1 in the message) comes
# to lie on one monitor and, given the command $3, on that window's monitor (called $4). A window
# manager may show a window at a place of its own choosing for a moment before the program's
# takes effect. Nothing to check where the session has a single monitor.
expect_on_one_monitor() {
  [[ -n "$(monitor_list)" ]] || return 0
  wait_until "on_one_monitor \"\$($2)\" \"\$(${3:-true})\" \"${4:-}\"" "$PATIENCE" || fail "$1: $monitor_problem"
}

# For a compositor nested in a window of the private X server whose programs are its native
# Wayland clients: Qt's Wayland plugin must be there.

# For a session whose programs are native Wayland clients: Qt's Wayland plugin must be there
# (libqwayland-generic.so in Qt 6.4 and 6.8; libqwayland.so in Qt 6.11, part of its base module).
require_qt_wayland() {
  [[ -n "$(find /usr/lib -path '*qt6/plugins/platforms/*' \( -name libqwayland-generic.so -o -name libqwayland.so \) \
    -print -quit 2>/dev/null)" ]] || skip "Qt's Wayland plugin is not installed"
}

# The programs as native Wayland clients of the nested compositor. DISPLAY stays the X server it
# draws into, where keys typed reach the Wayland client that has the focus.
run_as_nested_wayland_clients() {
  export QT_QPA_PLATFORM=wayland
  xdotool windowfocus "$SCREEN_WINDOW" 2>/dev/null
  true
}

# The keyboard goes to the window the nested compositor draws into; it gives it to its active
# client.
focus_nested_screen() { xdotool mousemove --window "$SCREEN_WINDOW" 2 2 windowfocus --sync "$SCREEN_WINDOW" 2>/dev/null; }

# A picture of the screen, into the file $1: the X server's window the session draws into; a
# session without one replaces it.
session_screenshot() { import -display "$SCREEN_DISPLAY" -window "${SCREEN_WINDOW:-root}" "$1"; }
# The colour of the screen's pixel at $1,$2 as #RRGGBB, read the same way.
session_pixel() {
  import -display "$SCREEN_DISPLAY" -window "${SCREEN_WINDOW:-root}" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    grep -o '#[0-9A-Fa-f]\{6\}' | head -n1
}

# Defaults for typing and clicking, through the X server of DISPLAY; a session may replace them.
key() { xdotool key "$@"; }
key_down() { xdotool keydown "$1"; }
key_up() { xdotool keyup "$1"; }
click_at() { xdotool mousemove --sync "$1" "$2" click 1; }
# Gives the focus to the window of line $1, as a user's click on it would.
activate() {
  read_window "$1"
  [[ $WINDOW_ID != - ]] && xdotool windowactivate --sync "$WINDOW_ID" 2>/dev/null
}
session_release_keys() { xdotool keyup Return 2>/dev/null; }
# Closes the pop-up titled $1 with Return, as its user does: in a session of Wayland clients it
# must have taken the focus by itself; on X11 it is given the focus where the window manager
# left it elsewhere.
answer_popup() {
  local title=$1
  if [[ $SESSION_CLIENTS == wayland ]]; then
    wait_until 'window_active "$title"' "$PATIENCE" || fail "the pop-up did not take the focus"
    activate "$(shown_window "$title")"
  else
    window_active "$title" || activate "$(shown_window "$title")"
  fi
  key Return
  wait_until '[[ -z "$(shown_window "$title")" ]]' "$PATIENCE" || fail "Return did not close the pop-up"
}
# Minimizes the window of line $1 as the desktop does (a task bar, a pager): on X11 the request
# to the window manager that ICCCM gives them (WM_CHANGE_STATE), not through the program.
minimize_by_desktop() {
  read_window "$1"
  [[ $WINDOW_ID != - ]] && xdotool windowminimize "$WINDOW_ID"
}

# shellcheck source=/dev/null
[[ -n "${SESSION_NAME:-}" ]] && source "$HARNESS_DIR/sessions/$SESSION_NAME.sh"
true
