#!/usr/bin/env bash
# due-showings.sh PROGRAM SCENARIO: five showings of one message, seen and answered as a user
# does, on the desktop session of DISPLAY. PROGRAM is the reminder on a simulated clock
# (dazuvuz_clocked), run SPEED times as fast as real time (default 5).
#
# The main dialog starts minimized. Each pop-up must come when the schedule says, at most one
# tick (10 simulated seconds) late; it must stay open while Return is still held down from
# closing the one before (a held key auto-repeats into whatever window takes the focus); a
# fresh Return must close it; then the main dialog must be minimized again.
#
# SCENARIO: repeating  a dated message of today that repeats every minute: 70 s apart
#                      (re-armed when a minute has passed, shown at the next tick).
#           every-day  an every-day message from 00:00 that repeats every minute, from 23:57
#                      on: 70 s apart, but 40 s across midnight, where the day change re-arms
#                      it at the first tick of the new day.
set -uo pipefail
source "$(dirname "$0")/common.sh"
program=${1:?program}
scenario=${2:?scenario}
speed=${SPEED:-5}

case "$scenario" in
  repeating)
    start="2026-06-15 12:00:00"; name="Repeating message"; everyDay=0; hour=11; minute=55
    gaps=(70 70 70 70) ;;
  every-day)
    start="2026-06-15 23:57:00"; name="Every-day message"; everyDay=1; hour=0; minute=0
    gaps=(70 70 40 70) ;;
  *) echo "unknown scenario $scenario" >&2; exit 2 ;;
esac

folder="$XDG_CONFIG_HOME/Ruvello by Brannik"
mkdir -p "$folder"
cat >"$folder/$(basename "$program").conf" <<STORE
[Configuration]
Number%20of%20messages=1
Activated%20messages=1
Show%20minimized=1
Show%20warnings=1
Tooltips=1

[Dazuvuzs]
DazuvuzName0=$name
DazuvuzText0=Seen on time?
DazuvuzDay0=15
DazuvuzMonth0=6
DazuvuzYear0=2026
DazuvuzMinute0=$minute
DazuvuzHour0=$hour
DazuvuzShowTime0=0
DazuvuzShowEveryTime0=1
DazuvuzActive0=1
ShowEveryDay0=$everyDay
STORE

now() { date +%s.%N; }
# Simulated seconds between two real moments.
simulated() { awk -v a="$1" -v b="$2" -v s="$speed" 'BEGIN { printf "%d", (b - a) * s + 0.5 }'; }
fail() {
  echo "FAIL ($SESSION_WM, $scenario): $*"
  xdotool keyup Return 2>/dev/null
  kill "$pid" 2>/dev/null
  exit 1
}
popup() { shown_window "$name"; }
main_state() { named_window_states Dazuvuz | sort -u | tr '\n' ' '; }

launched=$(now)
"$program" "$start" "$speed" >"$XDG_RUNTIME_DIR/program.log" 2>&1 &
pid=$!
held=0
previous=""
for ((k = 1; k <= ${#gaps[@]} + 1; k++)); do
  if ((k == 1)); then
    # Start-up, then the first tick (10 simulated seconds) with one tick to spare.
    patience=$(awk -v s="$speed" 'BEGIN { print 5 + 20 / s }')
  else
    expected=${gaps[k - 2]}
    patience=$(awk -v e="$expected" -v s="$speed" 'BEGIN { print (e + 10 + 5) / s }')
  fi
  wait_until '[[ -n "$(popup)" ]]' "$patience" || fail "showing $k did not come (main dialog: $(main_state))"
  seen=$(now)
  window=$(popup)
  if ((k == 1)); then
    echo "showing 1 after $(simulated "$launched" "$seen") simulated seconds"
  else
    gap=$(simulated "$previous" "$seen")
    echo "showing $k after $gap simulated seconds (schedule: $expected)"
    ((gap >= expected - 3)) || fail "showing $k came early: $gap s after the one before, not $expected"
    ((gap <= expected + 10 + 3)) || fail "showing $k came late: $gap s after the one before, not $expected"
  fi
  previous=$seen
  if ((held)); then
    # Return is still down from closing the last pop-up, auto-repeating into this one.
    sleep 0.5
    [[ -n "$(popup)" ]] || fail "showing $k was closed by the Return still held down"
    xdotool keyup Return
    held=0
  fi
  if ! named_window_active "$name"; then
    [[ $SESSION_WINDOWS == kwin ]] && fail "the pop-up did not take the focus"
    echo "  the pop-up did not take the focus (active: $(xdotool getactivewindow 2>/dev/null)); clicked it"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool mousemove --window "$window" 10 10 click 1
  fi
  [[ $SESSION_WINDOWS == kwin ]] && xdotool mousemove --window "$SCREEN_WINDOW" 2 2 windowfocus --sync "$SCREEN_WINDOW" 2>/dev/null
  xdotool keydown Return
  held=1
  wait_until '[[ -z "$(popup)" ]]' 3 || fail "Return did not close showing $k"
  wait_until '[[ "$(main_state)" == "Iconic " ]]' 3 || fail "the main dialog is not minimized again after showing $k: $(main_state)"
done
xdotool keyup Return
kill -0 "$pid" 2>/dev/null || fail "the program ended"
kill "$pid"
wait "$pid" 2>/dev/null
echo "PASS ($SESSION_WM, $scenario): $((${#gaps[@]} + 1)) showings on time"
