#!/usr/bin/env bash
# blocked-owner.sh PROGRAM: the pop-up stays above the main dialog it blocks. Started minimized
# with one message due; while its pop-up is up, the user clicks the part of the main dialog that
# the pop-up leaves uncovered (on sway also focuses it with sway's own command). The pop-up must
# stay above the main dialog, and the Return typed next must close the pop-up, not reach the main
# dialog (where it would open "Edit message" once the pop-up is gone); then the main dialog is
# put away again. PROGRAM is the reminder on a simulated clock (dazuvuz_clocked), SPEED times as
# fast (default 5).
set -uo pipefail
source "$(dirname "$0")/../lib/harness.sh"
program=${1:?program}
export SCENARIO="blocked owner"
speed=${SPEED:-5}
name="Over its owner"
write_store "$program" 1 "$name" "Still on top?" 2026-06-15 11:55 0 0 || fail "no store written"

popup() { shown_window "$name"; }
main_state() { window_states Dazuvuz; }
stack_of() { cut -d'|' -f5 <<<"$1"; }
# The place of the shown window titled $1, x|y|width|height.
place_of() { shown_window "$1" | cut -d'|' -f6-9; }
# Whether the window titled $1 has kept its place for a moment: openbox moves a window that it
# shows for the first time a moment after it has mapped it.
place_settled() {
  local before
  before=$(place_of "$1")
  sleep 0.3
  [[ -n "$before" && "$(place_of "$1")" == "$before" ]]
}
popup_above_main() { (($(stack_of "$(popup)") > $(stack_of "$(shown_window Dazuvuz)"))); }

# A point of the main dialog ($1) that the pop-up ($2) leaves uncovered, as "x y": in the strip
# above, below, left or right of it, whichever is wide enough to click.
uncovered_point() {
  local mx my mw mh px py pw ph
  IFS='|' read -r _ _ _ _ _ mx my mw mh _ <<<"$1"
  IFS='|' read -r _ _ _ _ _ px py pw ph _ <<<"$2"
  if ((py - my >= 8)); then echo "$((mx + mw / 2)) $(((my + py) / 2))"
  elif ((my + mh - py - ph >= 8)); then echo "$((mx + mw / 2)) $(((py + ph + my + mh) / 2))"
  elif ((px - mx >= 8)); then echo "$(((mx + px) / 2)) $((my + mh / 2))"
  elif ((mx + mw - px - pw >= 8)); then echo "$(((px + pw + mx + mw) / 2)) $((my + mh / 2))"
  fi
}

"$program" "2026-06-15 12:00:00" "$speed" >"$XDG_RUNTIME_DIR/program.log" 2>&1 &
pid=$!
track "$pid"
wait_until '[[ -n "$(popup)" ]]' "$(awk -v s="$speed" 'BEGIN { print 10 + 20 / s }')" ||
  fail "the due message did not pop up (main dialog: $(main_state))"
if ((SESSION_RESTORES_OWN_WINDOW)); then
  wait_until '[[ "$(main_state)" == Normal ]]' "$PATIENCE" || fail "the main dialog was not restored: $(main_state)"
  wait_until 'window_active "$name"' "$PATIENCE" || activate "$(popup)"
  wait_until 'place_settled Dazuvuz' "$PATIENCE" || fail "the main dialog did not settle in its place"
  main=$(shown_window Dazuvuz)
  point=$(uncovered_point "$main" "$(popup)")
  [[ -n "$point" ]] || fail "the pop-up covers the whole main dialog: nothing to click"
  # shellcheck disable=SC2086 # two numbers
  click_at $point
  [[ $SESSION_NAME == sway ]] && activate "$main"
  sleep 1
  popup_above_main || fail "the pop-up went below the main dialog it blocks when the main dialog was clicked"
else
  note "a client cannot bring its own window back here: the main dialog stays minimized, nothing to click"
fi
[[ $SESSION_CLIENTS == wayland ]] || window_active "$name" || note "the click left the focus on the main dialog"
key Return
wait_until '[[ -z "$(popup)" ]]' "$PATIENCE" || fail "Return did not reach the pop-up (main dialog: $(main_state))"
sleep 1
[[ -z "$(shown_window "Edit message")" ]] || fail "the Return reached the main dialog: Edit message opened"
wait_until '[[ "$(main_state)" == Iconic ]]' "$PATIENCE" ||
  fail "the main dialog is $(main_state) after the pop-up, not put away again"
kill "$pid"
wait "$pid" 2>/dev/null
pass "the pop-up stayed above the main dialog it blocks and took the keys"
