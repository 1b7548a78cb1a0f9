#!/usr/bin/env bash
# session.sh PROGRAM setup|dazuvuz: runs PROGRAM with accessibility on, in a private openbox
# session of the desktop harness (tests/desktop/session.sh: its own X server, session bus and
# so AT-SPI bus), and reads it with read_programs.py. Exits 77 (skipped) when the tools are not
# installed.
set -uo pipefail
program=${1:?program} which=${2:?setup or dazuvuz}
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z "${SESSION_NAME:-}" ]]; then
  skip() { echo "skipped: $*"; exit 77; }
  command -v dbus-monitor >/dev/null || skip "dbus-monitor is not installed"
  [[ -e /usr/libexec/at-spi-bus-launcher ]] || skip "at-spi2-core is not installed"
  /usr/bin/python3 -c 'import dbus' 2>/dev/null || skip "python3-dbus is not installed"
  exec "$here/../desktop/session.sh" openbox "$0" "$@"
fi
source "$here/../desktop/lib/harness.sh"

if [[ $which == dazuvuz ]]; then
  # Two messages, so that the list has lines to walk with the arrow keys.
  write_store "$program" 0 "Line 1" Text 2030-01-01 00:00 0 0 "Line 2" Text 2030-01-01 00:00 0 0 ||
    fail "no store written"
fi
cd "$HOME" || exit 1
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$XDG_RUNTIME_DIR/program.log" 2>&1 &
pid=$!
track "$pid"
timeout 60 /usr/bin/python3 "$here/read_programs.py" "$which"
status=$?
[[ $status -eq 0 ]] || { echo "--- program output"; cat "$XDG_RUNTIME_DIR/program.log"; }
kill "$pid" 2>/dev/null
exit $status
