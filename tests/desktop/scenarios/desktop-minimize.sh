#!/usr/bin/env bash
# desktop-minimize.sh PROGRAM: the main dialog starts shown with a message due; the desktop
# minimizes it (what its task bar, its title bar's own button or its key does, not the program's
# button) and the message pops up within a tick; after Return the main dialog is put away again.
# PROGRAM is the reminder on a simulated clock (dazuvuz_clocked), SPEED times as fast (default 5).
set -uo pipefail
source "$(dirname "$0")/../lib/harness.sh"
program=${1:?program}
export SCENARIO="desktop minimize"
speed=${SPEED:-5}
name="Due by the desk"
write_store "$program" 0 "$name" "Minimized by the desktop" 2026-06-15 11:55 0 0 || fail "no store written"

popup() { shown_window "$name"; }
main_state() { window_states Dazuvuz; }
tick=$(awk -v s="$speed" 'BEGIN { print 10 / s }')

"$program" "2026-06-15 12:00:00" "$speed" >"$XDG_RUNTIME_DIR/program.log" 2>&1 &
pid=$!
track "$pid"
wait_until '[[ "$(main_state)" == Normal ]]' 10 || fail "the main dialog was not shown"
sleep "$(awk -v t="$tick" 'BEGIN { print 2 * t }')"
[[ -z "$(popup)" ]] || fail "a message popped up while the main dialog was shown"

main=$(shown_window Dazuvuz)
activate "$main"
minimize_by_desktop "$main" || fail "the desktop was not asked to minimize the main dialog"
wait_until '[[ "$(main_state)" == Iconic || -n "$(popup)" ]]' "$PATIENCE" ||
  fail "the desktop left the main dialog $(main_state)"
# The compositor may tell the program a few seconds after it hid the window (mutter 48 marks
# a minimized window suspended about 3 s later); the message then comes at the next tick.
wait_until '[[ -n "$(popup)" ]]' "$(awk -v t="$tick" 'BEGIN { print 2 * t + 5 }')" ||
  fail "the due message did not pop up after the desktop minimized the main dialog"
if [[ $SESSION_CLIENTS == wayland ]]; then
  wait_until 'window_active "$name"' "$PATIENCE" || fail "the pop-up did not take the focus"
  activate "$(popup)"
else
  window_active "$name" || activate "$(popup)"
fi
key Return
wait_until '[[ -z "$(popup)" ]]' "$PATIENCE" || fail "Return did not close the pop-up"
wait_until '[[ "$(main_state)" == Iconic ]]' "$PATIENCE" || fail "the main dialog is $(main_state) after the pop-up, not put away"
kill "$pid"
wait "$pid" 2>/dev/null
pass "minimized by the desktop, the message popped up, put away again"
