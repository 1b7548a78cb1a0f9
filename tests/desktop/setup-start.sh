#!/usr/bin/env bash
# setup-start.sh SETUP: Setup's start dialog must be shown above its full-screen background,
# and Cancel (Escape) must end Setup, on the desktop session of DISPLAY.
set -uo pipefail
source "$(dirname "$0")/common.sh"
setup=${1:?Setup.exe}

fail() {
  echo "FAIL ($SESSION_WM, setup start): $*"
  kill "$pid" 2>/dev/null
  exit 1
}
windows_of() { xdotool search --all --pid "$1" 2>/dev/null; }
has_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q "$2"; }

"$setup" >"$XDG_RUNTIME_DIR/setup.log" 2>&1 &
pid=$!
if [[ $SESSION_WINDOWS == kwin ]]; then
  # KWin's own view: the start dialog is the shown window whose caption ends in "Setup", the
  # background the full-screen one.
  window_line() { kwin_windows | awk -F'|' "$1" | head -n1; }
  dialog_line() { window_line '$1 ~ /Setup$/ && $2 == "false" && $4 == "false"'; }
  wait_until '[[ -n "$(dialog_line)" ]]' 10 || fail "the start dialog did not appear"
  background_line=$(window_line '$4 == "true"')
  [[ -n "$background_line" ]] || fail "no full-screen background"
  IFS='|' read -r _ _ active _ above X Y WIDTH HEIGHT <<<"$(dialog_line)"
  below=$(cut -d'|' -f5 <<<"$background_line")
  ((above > below)) || fail "the start dialog is below the background (dialog at $above, background at $below)"
  [[ $active == true ]] || fail "the start dialog is not the active window"
else
  dialog=""
  # The start dialog: shown, not full screen, with its caption.
  find_dialog() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$pid" --name 'Setup$' 2>/dev/null); do
      has_state "$w" _NET_WM_STATE_FULLSCREEN || { dialog=$w; return 0; }
    done
    return 1
  }
  wait_until find_dialog 10 || fail "the start dialog did not appear"
  background=""
  for w in $(windows_of "$pid"); do
    has_state "$w" _NET_WM_STATE_FULLSCREEN && background=$w
  done
  [[ -n "$background" ]] || fail "no full-screen background"
  position() { local i=0 w; for w in $stacking; do ((w == $1)) && echo $i; i=$((i + 1)); done; }
  # The window manager lists a new window in its stacking order a moment after showing it.
  in_stacking() {
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    above=$(position "$dialog")
    below=$(position "$background")
    [[ -n "$above" && -n "$below" ]]
  }
  wait_until in_stacking 3 || fail "the windows are not in the stacking list ($stacking)"
  ((above > below)) || fail "the start dialog is below the background (dialog $dialog at $above, background $background at $below: $stacking)"
  if has_state "$background" _NET_WM_STATE_MAXIMIZED; then
    echo "  the background is marked maximized as well as full screen"
  fi
  client_geometry "$dialog"
fi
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

[[ $SESSION_WINDOWS == x11 ]] && xdotool windowactivate --sync "$dialog" 2>/dev/null
xdotool key Escape
wait_until '! kill -0 $pid 2>/dev/null' 5 || fail "Escape did not end Setup"
wait "$pid"
echo "PASS ($SESSION_WM, setup start): shown above the background, Cancel ends Setup"
