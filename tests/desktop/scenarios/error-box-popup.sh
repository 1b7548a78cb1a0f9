#!/usr/bin/env bash
# error-box-popup.sh PROGRAM: a message falls due while an error box is open over the minimized
# main dialog. Started minimized; a message of last month expires at midnight and its save fails
# (a folder stands where the store was), so the box "Error in saving message data." comes up; a
# second message, of 00:02, falls due while the box is still open. Its pop-up must come
# with the main dialog restored under it, as every showing does (where a client can bring its
# own window back); after Return the main dialog is put away again and the box is still there.
# Where the window manager brings the main dialog back with the box, nothing may pop up, which is
# judged once the program's own clock is past the due time. PROGRAM is the reminder on a simulated
# clock (dazuvuz_clocked), SPEED times as fast (default 5).
set -uo pipefail
source "$(dirname "$0")/../lib/harness.sh"
program=${1:?program}
export SCENARIO="error box pop-up"
speed=${SPEED:-5}
expired="Expired last month" due="Due during the error"
# The first is shown only on its own day of month (the 16th), a month past: expired at the first
# tick of it.
write_store "$program" 1 "$expired" "Expires at midnight" 2026-05-16 00:00 0 0 \
  "$due" "Seen over the error box?" 2026-06-16 00:02 0 0 || fail "no store written"
store="$XDG_CONFIG_HOME/Ruvello by Brannik/$(basename "$program" .exe).conf"

popup() { shown_window "$due"; }
error_box() { shown_window Error; }
main_state() { window_states Dazuvuz; }
# The stacking place of a window line.
stack_of() { cut -d'|' -f5 <<<"$1"; }

# The program writes down each window it shows with its own clock: simulated milliseconds since
# its start at 23:59:20. A message is due from 59 s before its minute: from 00:01:01, 101,000.
showings="$XDG_RUNTIME_DIR/showings.log"
due_at=101000
# The simulated time at which the program showed window $1 first.
shown_at() { awk -v t="$1" '{ at = $1; $1 = ""; sub(/^ /, "") } $0 == t { print at; exit }' "$showings"; }
"$program" "2026-06-15 23:59:20" "$speed" "$showings" >"$XDG_RUNTIME_DIR/program.log" 2>&1 &
pid=$!
track "$pid"
wait_until '[[ "$(main_state)" == Iconic ]]' 10 || fail "the main dialog did not start minimized: $(main_state)"
# Loaded: from now on every save fails, since a folder cannot be replaced by the saved file.
rm -f "$store" && mkdir "$store" || fail "the store could not be replaced by a folder"

# Midnight comes 40 simulated seconds after the start.
wait_until '[[ -n "$(error_box)" ]]' "$(awk -v s="$speed" 'BEGIN { print 60 / s + 10 }')" ||
  fail "no error box after the failed save (main dialog: $(main_state))"
seen_box=$(date +%s%3N)
[[ -z "$(popup)" ]] || fail "the message popped up before it was due"
wait_until '[[ -n "$(shown_at Error)" ]]' "$PATIENCE" || fail "the program did not write down its error box"
box_at=$(shown_at Error)
# The program's clock now, at least: the box's time plus the real time since it was seen, which
# began no earlier than the box.
program_clock() { echo $((box_at + ($(date +%s%3N) - seen_box) * speed)); }
# Most window managers bring a minimized window back with a dialog of its own that comes up
# (xfwm4, mutter, KWin), some at once, some a moment later; it is then shown, and nothing pops
# up over a shown main dialog. The message is due two simulated minutes after midnight.
due_in=$(awk -v s="$speed" 'BEGIN { print 61 / s }')
if wait_until '[[ "$(main_state)" == Normal ]]' "$(awk -v s="$speed" 'BEGIN { print 40 / s }')"; then
  note "the window manager brought the main dialog back with the error box; nothing pops up over it"
  # Two due-check ticks past the due time by the program's clock.
  wait_until '(($(program_clock) >= due_at + 20000))' "$(awk -v d="$due_in" 'BEGIN { print 2 * d }')" ||
    fail "the program's clock did not pass the due time"
  [[ -z "$(popup)" ]] || fail "the message popped up over the shown main dialog"
  [[ -z "$(shown_at "$due")" ]] || fail "the program showed the message over the shown main dialog"
  [[ "$(main_state)" == Normal ]] || fail "the main dialog is $(main_state) during the error box"
  kill "$pid"
  wait "$pid" 2>/dev/null
  pass "the main dialog came back with the error box; nothing popped up over it"
  exit 0
fi

wait_until '[[ -n "$(popup)" ]]' "$(awk -v d="$due_in" -v s="$speed" 'BEGIN { print d + 30 / s + 10 }')" ||
  fail "the message due during the error box did not pop up (main dialog: $(main_state))"
wait_until '[[ -n "$(shown_at "$due")" ]]' "$PATIENCE" || fail "the program did not write down the pop-up"
(($(shown_at "$due") >= due_at)) || fail "the message popped up early: at $(shown_at "$due") simulated ms, due at $due_at"
if ((SESSION_RESTORES_OWN_WINDOW)); then
  wait_until '[[ "$(main_state)" == Normal ]]' "$PATIENCE" ||
    fail "the main dialog was not restored before the pop-up: $(main_state)"
  (($(stack_of "$(popup)") > $(stack_of "$(shown_window Dazuvuz)"))) || fail "the pop-up is below the main dialog it blocks"
else
  note "a client cannot bring its own window back here: the pop-up stands on its own"
fi

answer_popup "$due"
wait_until '[[ "$(main_state)" == Iconic ]]' "$PATIENCE" ||
  fail "the main dialog is $(main_state) after the pop-up, not put away again"
[[ -n "$(windows_titled Error)" ]] || fail "the error box went away with the pop-up"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
kill "$pid"
wait "$pid" 2>/dev/null
pass "the pop-up came during the error box over the minimized main dialog; put away again after it"
