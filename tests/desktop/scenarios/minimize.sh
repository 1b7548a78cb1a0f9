#!/usr/bin/env bash
# minimize.sh PROGRAM HOW: the main dialog starts shown with a message due; nothing pops up while
# it is shown; it is put away, HOW says by whom, and the message pops up within a tick; after
# Return the main dialog is put away again. HOW is
#   button   the program's Minimize button, clicked with the mouse;
#   desktop  the desktop (what its task bar, its title bar's own button or its key does).
# PROGRAM is the reminder on a simulated clock (dazuvuz_clocked), SPEED times as fast (default 5).
set -uo pipefail
source "$(dirname "$0")/../lib/harness.sh"
program=${1:?program}
how=${2:?how: button or desktop}
case "$how" in
  button)
    export SCENARIO="Minimize button"
    name="Due at noon" text="Minimized by hand" by="by the button" again="minimized again"
    # The compositor tells at once when the program itself minimized.
    slack=2 ;;
  desktop)
    export SCENARIO="desktop minimize"
    name="Due by the desk" text="Minimized by the desktop" by="by the desktop" again="put away again"
    # The compositor may tell the program a few seconds after it hid the window (mutter 48 marks
    # a minimized window suspended about 3 s later); the message then comes at the next tick.
    slack=5 ;;
  *) echo "error: how is button or desktop, not $how" >&2; exit 2 ;;
esac
speed=${SPEED:-5}
write_store "$program" 0 "$name" "$text" 2026-06-15 11:55 0 0 || fail "no store written"

popup() { shown_window "$name"; }
main_state() { window_states Dazuvuz; }
main_line() { windows_titled Dazuvuz | head -n1; }
tick=$(awk -v s="$speed" 'BEGIN { print 10 / s }')

# The Minimize button's centre, from its place in the main dialog's template (dialog 129,
# control 1013) in dialog units: the same share of the client area in pixels.
click_minimize_button() {
  local place left top width height dialog_width dialog_height
  place=$("$(dirname "$program")/control_place" Dazuvuz 129 1013) || fail "no place for the Minimize button"
  read -r left top width height dialog_width dialog_height <<<"$place"
  read_window "$1"
  click_at "$((X + WIDTH * (2 * left + width) / (2 * dialog_width)))" "$((Y + HEIGHT * (2 * top + height) / (2 * dialog_height)))"
}

"$program" "2026-06-15 12:00:00" "$speed" >"$XDG_RUNTIME_DIR/program.log" 2>&1 &
pid=$!
track "$pid"
wait_until '[[ "$(main_state)" == Normal ]]' 10 || fail "the main dialog was not shown"
sleep "$(awk -v t="$tick" 'BEGIN { print 2 * t }')"
[[ -z "$(popup)" ]] || fail "a message popped up while the main dialog was shown"

main=$(shown_window Dazuvuz)
[[ $how == button ]] && expect_on_one_monitor "the main dialog" main_line
# The user works in the window: it has the focus, so no window manager takes the click for
# focusing it (xfwm4 under load did).
activate "$main"
if [[ $how == button ]]; then
  click_minimize_button "$main"
else
  minimize_by_desktop "$main" || fail "the desktop was not asked to minimize the main dialog"
fi
# The due message may come at the very next tick and restore the window again at once: its
# pop-up shows that the window was minimized as well.
wait_until '[[ "$(main_state)" == Iconic || -n "$(popup)" ]]' "$PATIENCE" ||
  fail "the $([[ $how == button ]] && echo "Minimize button" || echo desktop) left the main dialog $(main_state)"
wait_until '[[ -n "$(popup)" ]]' "$(awk -v t="$tick" -v s="$slack" 'BEGIN { print 2 * t + s }')" ||
  fail "the due message did not pop up after $([[ $how == button ]] && echo "minimizing" || echo "the desktop minimized the main dialog")"
[[ $how == button ]] && expect_on_one_monitor "the pop-up" popup main_line "the main dialog"
answer_popup "$name"
wait_until '[[ "$(main_state)" == Iconic ]]' "$PATIENCE" ||
  fail "the main dialog is $(main_state) after the pop-up, not $([[ $how == button ]] && echo minimized || echo "put away")"
kill "$pid"
wait "$pid" 2>/dev/null
pass "minimized $by, the message popped up, $again"
