#!/usr/bin/env bash
# setup-start.sh SETUP: Setup's start dialog must be shown above its full-screen background,
# drawn, and Cancel (Escape) must end Setup, in the desktop session of session.sh.
set -uo pipefail
source "$(dirname "$0")/../lib/harness.sh"
setup=${1:?Setup.exe}
export SCENARIO="setup start"

"$setup" >"$XDG_RUNTIME_DIR/setup.log" 2>&1 &
pid=$!
track "$pid"
# The start dialog: the shown window whose caption ends in "Setup" and is not full screen; the
# background: the full-screen one.
dialog_line() { session_windows | awk -F'|' '$1 ~ /Setup$/ && $2 == "Normal" && $4 == "false"' | head -n1; }
background_line() { session_windows | awk -F'|' '$4 == "true"' | head -n1; }
wait_until '[[ -n "$(dialog_line)" ]]' 10 || fail "the start dialog did not appear"
wait_until '[[ -n "$(background_line)" ]]' 3 || fail "no full-screen background"
# The window manager lists a new window in its stacking order a moment after showing it.
above() {
  dialog=$(dialog_line) background=$(background_line)
  (($(cut -d'|' -f5 <<<"$dialog") > $(cut -d'|' -f5 <<<"$background")))
}
wait_until above 3 || fail "the start dialog is below the background (dialog: $dialog; background: $background)"
wait_until '[[ "$(cut -d"|" -f3 <<<"$(dialog_line)")" == true ]]' 3 || fail "the start dialog is not the active window"
read_window "$(dialog_line)"
# What the user sees in the middle of the dialog must be the dialog, not the background's blue.
middle_pixel() {
  import -display "$SCREEN_DISPLAY" -window "$SCREEN_WINDOW" -crop "1x1+$((X + WIDTH / 2))+$((Y + HEIGHT / 2))" \
    -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-Fa-f]\{6\}' | head -n1
}
drawn() {
  pixel=$(middle_pixel)
  [[ -n "$pixel" ]] && ((16#${pixel:1:2} > 64 && 16#${pixel:3:2} > 64))
}
wait_until drawn 3 || fail "the start dialog is not drawn: the middle of it shows ${pixel:-nothing}"
echo "start dialog above the full-screen background and drawn ($pixel in its middle)"

activate "$(dialog_line)"
key Escape
wait_until '! kill -0 $pid 2>/dev/null' 5 || fail "Escape did not end Setup"
wait "$pid"
pass "shown above the background, Cancel ends Setup"
