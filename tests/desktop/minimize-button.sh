#!/usr/bin/env bash
# minimize-button.sh PROGRAM: the main dialog starts shown with a message due; nothing pops up
# while it is shown; the Minimize button, clicked with the mouse, minimizes it and the message
# pops up within a tick; after Return the main dialog is minimized again. PROGRAM is the
# reminder on a simulated clock (dazuvuz_clocked), SPEED times as fast (default 5).
set -uo pipefail
source "$(dirname "$0")/common.sh"
program=${1:?program}
speed=${SPEED:-5}
name="Due at noon"
folder="$XDG_CONFIG_HOME/Ruvello by Brannik"
mkdir -p "$folder"
printf '[Configuration]\nNumber%%20of%%20messages=1\nActivated%%20messages=1\nShow%%20minimized=0\nShow%%20warnings=1\nTooltips=1\n\n[Dazuvuzs]\nDazuvuzName0=%s\nDazuvuzText0=Minimized by hand\nDazuvuzDay0=15\nDazuvuzMonth0=6\nDazuvuzYear0=2026\nDazuvuzMinute0=55\nDazuvuzHour0=11\nDazuvuzShowTime0=0\nDazuvuzShowEveryTime0=0\nDazuvuzActive0=1\nShowEveryDay0=0\n' \
  "$name" >"$folder/$(basename "$program").conf"

fail() {
  echo "FAIL ($SESSION_WM, Minimize button): $*"
  kill "$pid" 2>/dev/null
  exit 1
}
popup() { shown_window "$name"; }
main_state() { named_window_states Dazuvuz | sort -u | tr '\n' ' ' | sed 's/ $//'; }
tick=$(awk -v s="$speed" 'BEGIN { print 10 / s }')

"$program" "2026-06-15 12:00:00" "$speed" >"$XDG_RUNTIME_DIR/program.log" 2>&1 &
pid=$!
wait_until '[[ "$(main_state)" == Normal ]]' 10 || fail "the main dialog was not shown"
sleep "$(awk -v t="$tick" 'BEGIN { print 2 * t }')"
[[ -z "$(popup)" ]] || fail "a message popped up while the main dialog was shown"

# The Minimize button's centre, from its place in the main dialog's template (dialog 129,
# control 1013) in dialog units: the same share of the client area in pixels.
place=$("$(dirname "$program")/control_place" Dazuvuz 129 1013) || fail "no place for the Minimize button"
read -r left top width height dialog_width dialog_height <<<"$place"
click_x() { echo "$((X + WIDTH * (2 * left + width) / (2 * dialog_width)))"; }
click_y() { echo "$((Y + HEIGHT * (2 * top + height) / (2 * dialog_height)))"; }
if [[ $SESSION_WINDOWS == kwin ]]; then
  # The program asks KWin for the frame (a server-side decoration), which this nested KWin,
  # without a decoration theme, does not draw: the window's geometry is its client area.
  IFS='|' read -r _ _ _ _ _ X Y WIDTH HEIGHT <<<"$(kwin_windows | awk -F'|' '$1 == "Dazuvuz"' | head -n1)"
  xdotool mousemove --window "$SCREEN_WINDOW" "$(click_x)" "$(click_y)" click 1
else
  main=$(xdotool search --all --pid "$pid" --name '^Dazuvuz$' 2>/dev/null | head -n1)
  client_geometry "$main"
  # The user works in the window: it has the focus, so no window manager takes the click for
  # focusing it (xfwm4 under load did).
  xdotool windowactivate --sync "$main" 2>/dev/null
  xdotool mousemove --sync "$(click_x)" "$(click_y)" click 1
fi
# The due message may come at the very next tick and restore the window again at once: its
# pop-up shows that the window was minimized as well.
wait_until '[[ "$(main_state)" == Iconic || -n "$(popup)" ]]' 3 ||
  fail "the Minimize button left the main dialog $(main_state)"
wait_until '[[ -n "$(popup)" ]]' "$(awk -v t="$tick" 'BEGIN { print 2 * t + 2 }')" || fail "the due message did not pop up after minimizing"
if [[ $SESSION_WINDOWS == kwin ]]; then
  wait_until 'named_window_active "$name"' 2 || fail "the pop-up did not take the focus"
else
  window=$(popup)
  [[ "$(xdotool getactivewindow 2>/dev/null)" == "$window" ]] || xdotool windowactivate --sync "$window" 2>/dev/null
fi
xdotool key Return
wait_until '[[ -z "$(popup)" ]]' 3 || fail "Return did not close the pop-up"
wait_until '[[ "$(main_state)" == Iconic ]]' 3 || fail "the main dialog is $(main_state) after the pop-up, not minimized"
kill "$pid"
wait "$pid" 2>/dev/null
echo "PASS ($SESSION_WM, Minimize button): minimized by the button, the message popped up, minimized again"
