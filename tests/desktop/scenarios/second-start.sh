#!/usr/bin/env bash
# second-start.sh DAZUVUZ: a second start brings the running copy's main dialog back from the
# minimized state and ends (on Wayland, without a launcher's token, the running copy asks the
# compositor itself); when the running copy cannot be reached (its lock held, no one listening),
# the second start says so in a box instead of ending without a word.
set -uo pipefail
source "$(dirname "$0")/../lib/harness.sh"
program=${1:?Dazuvuz.exe}
export SCENARIO="second start"
name=$(basename "$program" .exe)
write_store "$program" 1 || fail "no store written"
store="$XDG_CONFIG_HOME/Ruvello by Brannik/$name.conf"
main_state() { window_states "$name"; }

"$program" >"$XDG_RUNTIME_DIR/first.log" 2>&1 &
first=$!
track "$first"
wait_until '[[ "$(main_state)" == Iconic ]]' 10 || fail "the first copy did not start minimized"

# The user is busy in another program when the second start is asked for, as happens when it is
# started from a launcher or a terminal: a window manager that prevents focus stealing then
# gives the focus only to a request made as of that moment.
# (An X11 program of that kind, on a Wayland session, would not be on the compositor's screen.)
other=""
if [[ $SESSION_CLIENTS == x11 ]]; then
  xmessage -geometry 300x100+400+400 "busy elsewhere" &
  other=$!
  track "$other"
  wait_until '[[ -n "$(shown_window xmessage)" ]]' "$PATIENCE" || fail "the other program did not appear"
  activate "$(shown_window xmessage)"
  read_window "$(shown_window xmessage)"
  click_at $((X + 20)) $((Y + 20))
  sleep 0.3
fi

"$program" >"$XDG_RUNTIME_DIR/second.log" 2>&1 &
second=$!
track "$second"
if [[ $SESSION_CLIENTS == wayland ]]; then
  # On Wayland a start from a script has no launcher's token; the running copy asks the
  # compositor for one of its own (xdg-activation), and the compositor decides what to make of
  # it (GNOME shows its "is ready" notice, KWin and sway mark the window as wanting attention).
  # The second start ends without a box, which would only say what the compositor shows.
  wait_until '! kill -0 $second 2>/dev/null' "$PATIENCE" ||
    fail "the second start did not end: a box where the running copy could ask the compositor itself ($(main_state))"
  outcome="without a launcher's token, the running copy asked the compositor itself"
  note "Wayland: a second start without a launcher's token: the running copy asks the compositor ($(main_state))"
else
  wait_until '! kill -0 $second 2>/dev/null' "$PATIENCE" || fail "the second start did not end"
  wait_until '[[ "$(main_state)" == Normal ]]' "$PATIENCE" || fail "the first copy stayed $(main_state)"
  wait_until 'window_active "$name"' "$PATIENCE" || fail "the first copy came back but is not the active window"
  expect_on_one_monitor "the main dialog" 'shown_window "$name"'
  outcome="the first copy came back"
  echo "a second start brought the first copy back"
fi
kill "$first" $other
wait "$first" 2>/dev/null

# The lock held by a process that does not answer.
flock "$store.lock" sleep 60 &
holder=$!
track "$holder"
sleep 0.3
"$program" >"$XDG_RUNTIME_DIR/third.log" 2>&1 &
third=$!
track "$third"
wait_until '[[ "$(main_state)" == Normal ]]' 10 || fail "a start that could not reach the running copy ended without a word"
if [[ $SESSION_CLIENTS == wayland ]]; then
  wait_until 'window_active "$name"' "$PATIENCE" || fail "the box did not take the focus"
fi
activate "$(shown_window "$name")"
key Return
wait_until '! kill -0 $third 2>/dev/null' "$PATIENCE" || fail "Return did not close the box"
kill "$holder" 2>/dev/null
pass "$outcome; an unreachable one is reported"
