#!/usr/bin/env bash
# held-key-stall.sh PROGRAM: a Return held down from closing one pop-up keeps the next one open
# even when the program reads the key's repeats late, on the desktop session of session.sh (an
# X session: the keys go through its X server). PROGRAM is the reminder on a simulated clock
# (dazuvuz_clocked).
#
# Three messages fall due at the same tick and pop up one after another. Return is pressed and
# held to close the first; the second takes the focus while it is down and receives its
# repeats. Then the program stops (SIGSTOP, as a busy or swapped-out program does), the key is
# released, and the program goes on: the repeats it reads then were made while the key was
# down, though it is up by the time they are read, and must not close the pop-up. A fresh
# Return, held again, closes it; the third pop-up goes through the same with a shorter stop.
set -uo pipefail
source "$(dirname "$0")/../lib/harness.sh"
program=${1:?program}
export SCENARIO="held key stall"
speed=${SPEED:-5}
[[ $SESSION_CLIENTS == x11 ]] || skip "the stop of a program while the X server repeats its key is an X11 matter"

messages=()
for i in 0 1 2; do messages+=("Held $i" "Still open after the stop?" 2026-06-15 11:59 0 0); done
write_store "$program" 1 "${messages[@]}" || fail "no store written"

# The program's own window, not a frame of GNOME's XWayland (mutter 44 and later) that carries its
# title too.
popup() { xdotool search --all --onlyvisible --pid "$pid" --name '^Held [0-9]$' 2>/dev/null | head -n1; }
popup_title() { xdotool getwindowname "$(popup)" 2>/dev/null; }

"$program" "2026-06-15 12:00:00" "$speed" >"$XDG_RUNTIME_DIR/program.log" 2>&1 &
pid=$!
track "$pid"
stopped=0
session_release_keys_and_go_on() {
  ((stopped)) && kill -CONT "$pid" 2>/dev/null
  xdotool keyup Return 2>/dev/null
}
trap session_release_keys_and_go_on EXIT

wait_until '[[ -n "$(popup)" ]]' 20 || fail "the first pop-up did not come"
title=$(popup_title)
window_active "$title" || activate "$(shown_window "$title")"
wait_until 'window_active "$title"' "$PATIENCE" || fail "the first pop-up ($title) did not take the focus"
key_down Return
for stop in 1 0.15; do
  wait_until '[[ -n "$(popup)" && "$(popup_title)" != "$title" ]]' "$PATIENCE" ||
    fail "the held Return did not close $title, or no pop-up followed it"
  title=$(popup_title)
  wait_until 'window_active "$title"' "$PATIENCE" || fail "$title did not take the focus"
  # Repeats reach it while the program reads them at once...
  sleep 0.5
  [[ "$(popup_title)" == "$title" ]] || fail "$title was closed by the Return still held down"
  # ...and while it is stopped, to be read after the key is up.
  kill -STOP "$pid"
  stopped=1
  sleep "$stop"
  key_up Return
  sleep 0.1
  kill -CONT "$pid"
  stopped=0
  sleep 1
  [[ "$(popup_title)" == "$title" ]] ||
    fail "$title was closed by the repeats read after a stop of $stop s, when the key was up"
  echo "$title stayed open through a stop of $stop s while Return was held"
  window_active "$title" || activate "$(shown_window "$title")"
  key_down Return
done
wait_until '[[ -z "$(popup)" ]]' "$PATIENCE" || fail "a fresh Return did not close $title"
key_up Return
kill -0 "$pid" 2>/dev/null || fail "the program ended"
kill "$pid"
wait "$pid" 2>/dev/null
pass "2 pop-ups kept open by the repeats read after a stop, each closed by a fresh Return"
