#!/usr/bin/env bash
# fresh-keys.sh PROGRAM: every fresh Return closes a pop-up, however it is typed, on the desktop
# session of session.sh (an X session: the keys go through its X server). PROGRAM is the reminder on a simulated clock (dazuvuz_clocked).
#
# Twelve messages fall due at the same tick and pop up one after another. Each of the first six
# gets one Return sent to its window by another program (X SendEvent, as automation and
# assistive tools send keys: no key is down and the events carry no time), after a stray
# release of Return sent the same way; each of the last six gets one Return typed through the
# X server's keyboard (XTEST). Either must close it.
set -uo pipefail
source "$(dirname "$0")/../lib/harness.sh"
program=${1:?program}
export SCENARIO="fresh keys"
speed=${SPEED:-5}
[[ $SESSION_CLIENTS == x11 ]] || skip "keys sent to a window are an X11 matter"

messages=()
for i in $(seq 0 11); do messages+=("Fresh $i" "Closed by one Return?" 2026-06-15 11:59 0 0); done
write_store "$program" 1 "${messages[@]}" || fail "no store written"

# The pop-up on the screen: its id and title. The program's own window: GNOME's XWayland (mutter
# 44 and later) draws the frames in a program of its own, whose frame windows carry the title
# too, and the Returns sent to a frame never reached the pop-up.
popup() { xdotool search --all --onlyvisible --pid "$pid" --name '^Fresh [0-9]+$' 2>/dev/null | head -n1; }

xmessage -geometry 300x100+20+20 "elsewhere" &
other=$!
track "$other"
find_elsewhere() { elsewhere=$(xdotool search --onlyvisible --classname "^xmessage$" 2>/dev/null | head -n1); [[ -n "$elsewhere" ]]; }
wait_until find_elsewhere "$PATIENCE" || fail "no other program"
"$program" "2026-06-15 12:00:00" "$speed" >"$XDG_RUNTIME_DIR/program.log" 2>&1 &
pid=$!
track "$pid"
# Moves the keyboard focus to the other program, and says whether it is there. KWin and mutter
# on XWayland give the X focus back to the window they made active when another program sets it
# (xdotool then typed the Returns meant to be sent, and sent only the release of the last one,
# once its pop-up had closed: the press stayed down, and the first Return typed was a repeat):
# there the window manager is asked, as a pager asks it.
focus_elsewhere() {
  local how
  for how in windowfocus windowactivate; do
    xdotool "$how" --sync "$elsewhere" 2>/dev/null
    sleep 0.2
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$elsewhere" ]] && return 0
  done
  return 1
}
closed=()
for k in $(seq 1 12); do
  wait_until '[[ -n "$(popup)" ]]' 10 || fail "pop-up $k did not come"
  # Drawn and settled, as a user would see it before answering.
  sleep 0.3
  window=$(popup)
  title=$(xdotool getwindowname "$window")
  if ((k <= 6)); then
    how="sent to its window"
    # xdotool sends the events itself only to a window without the keyboard focus (to the one
    # with it, it types them): the focus goes to another program first.
    focus_elsewhere || fail "the keyboard focus stayed on pop-up $k ($title): its Return would be typed, not sent"
    # The release of the Return that closed the pop-up before reaches this one first, as it
    # does when this one took the focus before that release came; events sent this way all
    # carry the same time.
    xdotool keyup --window "$window" Return
    # (The release may find the window gone, closed by the press: xdotool then reports an
    # error of its own.)
    xdotool key --window "$window" Return 2>/dev/null
  else
    how="typed"
    window_active "$title" || activate "$(shown_window "$title")"
    xdotool key Return
  fi
  # The next pop-up follows at once under another title.
  wait_until '[[ "$(xdotool getwindowname "$(popup)" 2>/dev/null)" != "$title" ]]' "$PATIENCE" ||
    fail "pop-up $k ($title) stayed open after one Return $how (closed so far: ${closed[*]:-none})"
  closed+=("$k")
  echo "pop-up $k ($title) closed by one Return $how"
done
kill -0 "$pid" 2>/dev/null || fail "the program ended"
kill "$pid" "$other"
wait "$pid" 2>/dev/null
pass "6 pop-ups closed by a Return sent to them, 6 by a Return typed"
