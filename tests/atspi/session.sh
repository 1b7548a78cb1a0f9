#!/usr/bin/env bash
# session.sh PROGRAM setup|dazuvuz: runs PROGRAM with accessibility on, on a private X server
# and a private D-Bus session with its own AT-SPI bus, and reads it with read_programs.py.
# Exits 77 (skipped) when the tools are not installed.
set -uo pipefail
program=${1:?program} which=${2:?setup or dazuvuz}
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "skipped: $*"; exit 77; }
for tool in Xvfb openbox dbus-run-session dbus-monitor xdotool; do command -v "$tool" >/dev/null || skip "$tool is not installed"; done
[[ -e /usr/libexec/at-spi-bus-launcher ]] || skip "at-spi2-core is not installed"
/usr/bin/python3 -c 'import dbus' 2>/dev/null || skip "python3-dbus is not installed"

if [[ -z "${ATSPI_SESSION:-}" ]]; then
  exec env ATSPI_SESSION=1 dbus-run-session -- "$0" "$@"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/atspi-test.XXXXXX")
pid='' wm='' xvfb=''
trap 'kill $pid $wm $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/run" "$work/home"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
display=$(cat "$work/display")
[[ -n "$display" ]] || { echo "FAIL: Xvfb did not start"; exit 1; }
# A window manager, so that a minimized window really is one and a new window has the keyboard.
DISPLAY=":$display" HOME="$work/home" openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 0.5
if [[ $which == dazuvuz ]]; then
  # Two messages, so that the list has lines to walk with the arrow keys.
  mkdir -p "$work/home/.config/Ruvello by Brannik"
  {
    printf '[Configuration]\nNumber%%20of%%20messages=2\nActivated%%20messages=1\nShow%%20minimized=0\n'
    printf 'Show%%20warnings=1\nTooltips=1\n\n[Dazuvuzs]\n'
    for i in 0 1; do
      printf 'DazuvuzName%s=%s\nDazuvuzText%s=Text\nDazuvuzDay%s=1\nDazuvuzMonth%s=1\nDazuvuzYear%s=2030\n' \
        $i "Line $((i + 1))" $i $i $i $i
      printf 'DazuvuzHour%s=0\nDazuvuzMinute%s=0\nDazuvuzShowTime%s=0\nDazuvuzShowEveryTime%s=0\n' $i $i $i $i
      printf 'DazuvuzActive%s=1\nShowEveryDay%s=0\n' $i $i
    done
  } >"$work/home/.config/Ruvello by Brannik/$(basename "$program" .exe).conf"
fi
cd "$work/home"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 HOME="$work/home" \
  XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config" "$program" >"$work/program.log" 2>&1 &
pid=$!
DISPLAY=":$display" timeout 60 /usr/bin/python3 "$here/read_programs.py" "$which"
status=$?
[[ $status -eq 0 ]] || { echo "--- program output"; cat "$work/program.log"; }
exit $status
