#!/usr/bin/env bash
# due-showings.sh PROGRAM SCENARIO: four showings of one message, seen and answered as a user
# does, in the desktop session of session.sh. PROGRAM is the reminder on a simulated clock
# (dazuvuz_clocked), run SPEED times as fast as real time (default 5).
#
# The main dialog starts minimized. Each pop-up must come when the schedule says, at most one
# tick (10 simulated seconds) late, judged by the program's own clock (the time it showed the
# pop-up, which it writes down), so that a loaded machine that lets this script look late does
# not make the next showing look early; it must stay open while Return is still held down from
# closing the one before (a held key auto-repeats into whatever window takes the focus); a
# fresh Return must close it; then the main dialog must be minimized again.
#
# SCENARIO: repeating  a dated message of today that repeats every minute: four showings 70 s
#                      apart (re-armed when a minute has passed, shown at the next tick).
#           every-day  an every-day message from 00:00 that repeats every minute, from 23:58:20
#                      on: 70 s apart, then at the first ticks of the new day, where the day
#                      change re-arms it although the minute since the showing before it (20 s
#                      before midnight) has not passed, then 70 s after that.
set -uo pipefail
source "$(dirname "$0")/../lib/harness.sh"
program=${1:?program}
export SCENARIO=${2:?scenario}
speed=${SPEED:-5}
midnight=100 # simulated seconds from the every-day start to midnight

case "$SCENARIO" in
  repeating)
    start="2026-06-15 12:00:00" name="Repeating message" every_day=0 due=11:55
    gaps=(70 70 70) ;;
  every-day)
    start="2026-06-15 23:58:20" name="Every-day message" every_day=1 due=00:00
    gaps=(70 midnight 70) ;;
  *) echo "unknown scenario $SCENARIO" >&2; exit 2 ;;
esac
write_store "$program" 1 "$name" "Seen on time?" 2026-06-15 "$due" "$every_day" 1 || fail "no store written"

showings="$XDG_RUNTIME_DIR/showings.log"
# The simulated second at which the program showed the pop-up for the $1-th time.
shown_at() { awk -v n="$name" -v k="$1" '{ t = $1; $1 = ""; sub(/^ /, "") } $0 == n && ++seen == k { printf "%d", t / 1000; exit }' "$showings"; }
popup() { shown_window "$name"; }
main_state() { window_states Dazuvuz; }
main_line() { windows_titled Dazuvuz | head -n1; }

"$program" "$start" "$speed" "$showings" >"$XDG_RUNTIME_DIR/program.log" 2>&1 &
pid=$!
track "$pid"
held=0
previous=""
for ((k = 1; k <= ${#gaps[@]} + 1; k++)); do
  # How long to look, in real seconds: start-up and a tick to spare, or the gap and a tick, and
  # more on a loaded machine (the time itself is judged by the program's clock below).
  if ((k == 1)); then
    patience=$(awk -v s="$speed" 'BEGIN { print 10 + 20 / s }')
  else
    expected=${gaps[k - 2]}
    if [[ $expected == midnight ]]; then wait_for=$((midnight + 20 - previous)); else wait_for=$((expected + 10)); fi
    patience=$(awk -v w="$wait_for" -v s="$speed" 'BEGIN { print (w + 5) / s + 10 }')
  fi
  wait_until '[[ -n "$(popup)" ]]' "$patience" || fail "showing $k did not come (main dialog: $(main_state))"
  wait_until '[[ -n "$(shown_at "$k")" ]]' "$PATIENCE" || fail "the program did not write down showing $k"
  # Where there are several monitors: on its owner's, the main dialog's.
  expect_on_one_monitor "showing $k" popup main_line "the main dialog"
  at=$(shown_at "$k")
  if ((k == 1)); then
    echo "showing 1 at $at simulated seconds"
  elif [[ $expected == midnight ]]; then
    # Re-armed by the first tick of the new day and shown by it or the next.
    since=$((at - midnight))
    echo "showing $k $since simulated seconds after midnight (schedule: the first ticks of the new day)"
    ((since >= 0)) || fail "showing $k came before midnight: $((-since)) s before"
    ((since <= 2 * 10 + 3)) || fail "showing $k came late: $since s after midnight"
  else
    gap=$((at - previous))
    echo "showing $k after $gap simulated seconds (schedule: $expected)"
    ((gap >= expected - 3)) || fail "showing $k came early: $gap s after the one before, not $expected"
    ((gap <= expected + 10 + 3)) || fail "showing $k came late: $gap s after the one before, not $expected"
  fi
  previous=$at
  if ((held)); then
    # Return is still down from closing the last pop-up, auto-repeating into this one.
    sleep 0.5
    [[ -n "$(popup)" ]] || fail "showing $k was closed by the Return still held down"
    key_up Return
    held=0
  fi
  # The window manager gives the focus a moment after it maps the window. A Wayland client
  # cannot be given it by a click: there the pop-up is given the time a window has to follow.
  if [[ $SESSION_CLIENTS == wayland ]]; then
    wait_until 'window_active "$name"' "$PATIENCE" || fail "the pop-up did not take the focus"
  elif ! wait_until 'window_active "$name"' 2; then
    note "the pop-up did not take the focus; clicked it"
    activate "$(popup)"
  fi
  [[ $SESSION_CLIENTS == wayland ]] && activate "$(popup)"
  key_down Return
  held=1
  wait_until '[[ -z "$(popup)" ]]' "$PATIENCE" || fail "Return did not close showing $k"
  wait_until '[[ "$(main_state)" == Iconic ]]' "$PATIENCE" || fail "the main dialog is not minimized again after showing $k: $(main_state)"
done
key_up Return
kill -0 "$pid" 2>/dev/null || fail "the program ended"
kill "$pid"
wait "$pid" 2>/dev/null
pass "$((${#gaps[@]} + 1)) showings on time"
