#!/usr/bin/env bash
# setup-start.sh SETUP: Setup's start dialog must be shown above its full-screen background,
# which covers the primary monitor, centred on it at its own size and drawn, and Cancel (Escape)
# must end Setup without a word on the terminal, in the desktop session of session.sh.
set -uo pipefail
source "$(dirname "$0")/../lib/harness.sh"
source "$(dirname "$0")/../lib/setup.sh"
setup=${1:?Setup.exe}
export SCENARIO="setup start"

"$setup" >"$XDG_RUNTIME_DIR/setup.log" 2>&1 &
pid=$!
track "$pid"
# The start dialog: the shown window whose caption ends in "Setup" and is not full screen; the
# background: the full-screen one.
dialog_line() { session_windows | awk -F'|' '$1 ~ /Setup$/ && $2 == "Normal" && $4 == "false"' | head -n1; }
wait_until '[[ -n "$(dialog_line)" ]]' 10 || fail "the start dialog did not appear"
wait_until '[[ -n "$(background_line)" ]]' "$PATIENCE" || fail "no full-screen background"
# The window manager lists a new window in its stacking order a moment after showing it.
above() {
  dialog=$(dialog_line) background=$(background_line)
  (($(cut -d'|' -f5 <<<"$dialog") > $(cut -d'|' -f5 <<<"$background")))
}
wait_until above "$PATIENCE" || fail "the start dialog is below the background (dialog: $dialog; background: $background)"
# Where the compositor is asked, it must have given the dialog the focus (the keys typed below go
# to its active window); on X11 the focus is given below as a user's click would.
if [[ $SESSION_CLIENTS == wayland ]]; then
  wait_until '[[ "$(cut -d"|" -f3 <<<"$(dialog_line)")" == true ]]' "$PATIENCE" || fail "the start dialog is not the active window"
elif [[ "$(cut -d"|" -f3 <<<"$(dialog_line)")" != true ]]; then
  note "the start dialog is not the active window; clicked it"
fi
# Centred on the background at its own size, frame and all, on the background's monitor, which
# is the primary one.
expect_background_on_primary
centred() {
  centred_on_background "$(dialog_line)" || return 1
  read_window "$(dialog_line)"
  [[ $WINDOW_ID == - ]] && return 0
  # The dialog has a fixed size; the window manager must not have stretched it.
  fixed=$(xprop -id "$WINDOW_ID" WM_NORMAL_HINTS 2>/dev/null | sed -n 's/.*program specified minimum size: \([0-9]*\) by \([0-9]*\)/\1x\2/p')
  [[ -z "$fixed" || "$fixed" == "${WIDTH}x$HEIGHT" ]] || { place="client ${WIDTH}x$HEIGHT"; return 1; }
}
wait_until centred "$PATIENCE" || fail "the start dialog is not centred on the background at its own size: $place${fixed:+ (its fixed size: $fixed)}"
echo "start dialog centred: $place"
[[ -n "${placed_by:-}" ]] && note "placed by $placed_by"
expect_on_one_monitor "the start dialog" dialog_line background_line "the background"

read_window "$(dialog_line)"
# What the user sees in the middle of the dialog must be the dialog, not the background's blue.
middle_pixel() { session_pixel "$((X + WIDTH / 2))" "$((Y + HEIGHT / 2))"; }
drawn() {
  pixel=$(middle_pixel)
  [[ -n "$pixel" ]] && ((16#${pixel:1:2} > 64 && 16#${pixel:3:2} > 64))
}
wait_until drawn "$PATIENCE" || fail "the start dialog is not drawn: the middle of it shows ${pixel:-nothing}"
[[ -n "$(background_line)" ]] || fail "the background is no longer full screen"
echo "start dialog above the full-screen background and drawn ($pixel in its middle)"

activate "$(dialog_line)"
key Escape
wait_until '! kill -0 $pid 2>/dev/null' "$PATIENCE" || fail "Escape did not end Setup"
wait "$pid"
# A program that works says nothing on the terminal.
[[ -s "$XDG_RUNTIME_DIR/setup.log" ]] && fail "Setup wrote to the terminal: $(head -n3 "$XDG_RUNTIME_DIR/setup.log" | tr '\n' ' ')"
pass "shown above the background and centred, Cancel ends Setup, nothing said on the terminal"
