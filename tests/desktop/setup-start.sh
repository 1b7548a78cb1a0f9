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
# Centred on the screen at its own size. The program places the frame that the window manager
# draws around the dialog before that frame exists, so the frame's centre may lie off the
# screen's by half the frame's thickness (_NET_FRAME_EXTENTS: left, right, top, bottom; none
# where KWin is asked, which gives the client area), and 2 pixels more for rounding.
centred() {
  local left=0 right=0 top=0 bottom=0 screen_width screen_height
  if [[ $SESSION_WINDOWS == kwin ]]; then
    IFS='|' read -r _ _ _ _ _ _ _ screen_width screen_height <<<"$background_line"
    IFS='|' read -r _ _ _ _ _ X Y WIDTH HEIGHT <<<"$(dialog_line)"
  else
    read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
    read -r left right top bottom < <(xprop -id "$dialog" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ,)
    client_geometry "$dialog"
    # The dialog has a fixed size; the window manager must not have stretched it.
    fixed=$(xprop -id "$dialog" WM_NORMAL_HINTS 2>/dev/null | sed -n 's/.*program specified minimum size: \([0-9]*\) by \([0-9]*\)/\1x\2/p')
    [[ -z "$fixed" || "$fixed" == "${WIDTH}x$HEIGHT" ]] || return 1
  fi
  : "${left:=0}" "${right:=0}" "${top:=0}" "${bottom:=0}"
  ((WIDTH > 0 && HEIGHT > 0 && WIDTH < screen_width && HEIGHT < screen_height)) || return 1
  # Twice the distance of the centres, so that odd sizes stay whole.
  local dx=$((2 * (X - left) + WIDTH + left + right - screen_width))
  local dy=$((2 * (Y - top) + HEIGHT + top + bottom - screen_height))
  place="client ${WIDTH}x$HEIGHT+$X+$Y, frame $left,$right,$top,$bottom, screen ${screen_width}x$screen_height"
  ((${dx#-} <= left + right + 4 && ${dy#-} <= top + bottom + 4))
}
wait_until centred 3 || fail "the start dialog is not centred on the screen at its own size: $place${fixed:+ (its fixed size: $fixed)}"
echo "start dialog centred: $place"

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
