#!/usr/bin/env bash
# setup-install.sh SETUP: every window of Setup goes on its background's monitor, in the desktop
# session of session.sh. An installation answered with Return throughout (the start dialog, the
# directory dialog, the box that offers to create the directory, the autostart question, the
# Success box and the success dialog), then a second run cancelled in the directory dialog (the
# error dialog). The dialogs and the boxes without an owner must be centred on the background,
# frame and all; the closing dialogs must stand at its top-left corner (their position 0, 0 on
# it), the boxes of the progress dialog on the background's monitor.
set -uo pipefail
source "$(dirname "$0")/../lib/harness.sh"
source "$(dirname "$0")/../lib/setup.sh"
setup=$(realpath "${1:?Setup.exe}")
export SCENARIO="setup install"
# What the checks of lib/setup.sh saw of the last window.
place=""

# Setup copies the reminder and its Readme from the folder it is started in, into the private
# home's C:\Program Files\Ruvello.
cd "$(dirname "$setup")" || fail "no folder of Setup"
# The pointer on the other monitor from the primary one, if there are two: a window without an
# owner must not follow it.
pointer=$(monitor_list | awk '$5 != "primary" { print $1 + 10, $2 + 10; exit }')
[[ -n "$pointer" ]] && xdotool mousemove ${pointer} 2>/dev/null

# Waits for the shown window titled $1, then checks that it lies on the background's monitor and
# where on it ($2: centred, corner, or monitor alone), and answers it with key $3 (- for none:
# it stays open behind another).
expect_window() {
  local title=$1 where=$2 answer=$3 line
  wait_until '[[ -n "$(dialog_titled "$title")" ]]' "$PATIENCE" || fail "\"$title\" did not appear (windows: $(session_windows | cut -d'|' -f1,2 | tr '\n' ';'))"
  expect_on_one_monitor "\"$title\"" 'dialog_titled "$title"' background_line "the background"
  case $where in
    centred) wait_until 'centred_on_background "$(dialog_titled "$title")"' "$PATIENCE" ||
      fail "\"$title\" is not centred on the background: $place" ;;
    corner) wait_until 'at_background_corner "$(dialog_titled "$title")"' "$PATIENCE" ||
      fail "\"$title\" is not at the background's top-left corner: $place" ;;
  esac
  line=$(dialog_titled "$title")
  echo "\"$title\" $where on the background's monitor: $(read_frame "$line"; echo "${FWIDTH}x$FHEIGHT+$FX+$FY")"
  [[ $answer == - ]] && return
  if [[ $SESSION_NAME == sway ]]; then
    # sway leaves the focus where it was when a window opens: Setup hands it to each of its new
    # windows, boxes included, and the answer's keys must reach them without the user's click.
    wait_until '[[ $(dialog_titled "$title" | cut -d"|" -f3) == true ]]' "$PATIENCE" ||
      fail "\"$title\" did not get the focus"
  else
    activate "$line"
  fi
  key "$answer"
}

run_setup() {
  "$setup" >>"$XDG_RUNTIME_DIR/setup.log" 2>&1 &
  pid=$!
  track "$pid"
  wait_until '[[ -n "$(background_line)" ]]' "$PATIENCE" || fail "no full-screen background"
  expect_background_on_primary
}

ended() { wait_until '! kill -0 $pid 2>/dev/null' "$PATIENCE" || fail "Setup did not end"; }

run_setup
expect_window "Ruvello Setup" centred Return
expect_window "Installation" centred -
expect_window "Installation directory" centred Return
# Offered to create the directory: a box of the progress dialog.
expect_window "Warning" monitor Return
expect_window "Copy Dazuvuz.exe to autostart" centred Return
expect_window "Success" centred Return
# The box is gone: what is called Success now is the closing dialog.
wait_until '[[ -z "$(dialog_titled Installation)" ]]' "$PATIENCE" || fail "the progress dialog stayed"
expect_window "Success" corner Return
ended
[[ -f "$HOME/Program Files/Ruvello/Dazuvuz.exe" ]] || fail "nothing was installed"

run_setup
expect_window "Ruvello Setup" centred Return
expect_window "Installation directory" centred Escape
expect_window "Error" corner Return
ended
pass "every window on the background's monitor, centred or at its corner"
