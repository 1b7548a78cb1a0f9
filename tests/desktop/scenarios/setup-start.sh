#!/usr/bin/env bash
# setup-start.sh SETUP: Setup's start dialog must be shown above its full-screen background,
# centred on the screen at its own size and drawn, and Cancel (Escape) must end Setup, in the
# desktop session of session.sh.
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
# Centred on the screen at its own size. The program places the frame that the window manager
# draws around the dialog before that frame exists, so the frame's centre may lie off the
# screen's by half the frame's thickness (_NET_FRAME_EXTENTS: left, right, top, bottom; none
# where the compositor is asked, which gives the client area), and 2 pixels more for rounding.
centred() {
  local left=0 right=0 top=0 bottom=0 screen_width screen_height background
  background=$(background_line)
  place="the background is no longer full screen"
  [[ -n "$background" ]] || return 1
  IFS='|' read -r _ _ _ _ _ _ _ screen_width screen_height _ <<<"$background"
  read_window "$(dialog_line)"
  if [[ $WINDOW_ID != - ]]; then
    read -r left right top bottom < <(xprop -id "$WINDOW_ID" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ,)
    # The dialog has a fixed size; the window manager must not have stretched it.
    fixed=$(xprop -id "$WINDOW_ID" WM_NORMAL_HINTS 2>/dev/null | sed -n 's/.*program specified minimum size: \([0-9]*\) by \([0-9]*\)/\1x\2/p')
    [[ -z "$fixed" || "$fixed" == "${WIDTH}x$HEIGHT" ]] || { place="client ${WIDTH}x$HEIGHT"; return 1; }
  fi
  : "${left:=0}" "${right:=0}" "${top:=0}" "${bottom:=0}"
  # A native Wayland client whose compositor leaves the frame to it gets Qt's own frame (3
  # pixels a side, a 30-pixel title bar) once the compositor has placed the window at the
  # dialog's size, and no compositor here reports it.
  [[ $SESSION_CLIENTS == wayland && $WINDOW_ID == - ]] && left=3 right=3 top=30 bottom=3
  place="client ${WIDTH}x$HEIGHT+$X+$Y, frame $left,$right,$top,$bottom, screen ${screen_width}x$screen_height"
  ((WIDTH > 0 && HEIGHT > 0 && WIDTH < screen_width && HEIGHT < screen_height)) || return 1
  # Twice the distance of the centres, so that odd sizes stay whole.
  local dx=$((2 * (X - left) + WIDTH + left + right - screen_width))
  local dy=$((2 * (Y - top) + HEIGHT + top + bottom - screen_height))
  ((${dx#-} <= left + right + 4)) || return 1
  ((${dy#-} <= top + bottom + 4)) && return 0
  # Where the compositor places a native client's dialog over its parent, GNOME's rule holds
  # (mutter's place.c): centred across, and a third of the free height above it, two below, of
  # the window as the compositor placed it (GNOME reports the frame Qt draws as part of it).
  local third=$((3 * Y - (screen_height - HEIGHT)))
  [[ $SESSION_CLIENTS == wayland && $WINDOW_ID == - ]] && ((${third#-} <= 6)) &&
    placed_by="the compositor's rule for a dialog over its parent: a third of the free height above it"
}
wait_until centred "$PATIENCE" || fail "the start dialog is not centred on the screen at its own size: $place${fixed:+ (its fixed size: $fixed)}"
echo "start dialog centred: $place"
[[ -n "${placed_by:-}" ]] && note "placed by $placed_by"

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
pass "shown above the background and centred, Cancel ends Setup"
