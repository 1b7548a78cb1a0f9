#!/usr/bin/env bash
# session.sh SESSION COMMAND...: runs COMMAND inside a private desktop session, with a private
# home, configuration and runtime folder and a private session bus, and ends the session
# afterwards. SESSION is a file of sessions/ (openbox, xfwm4, mutter-x11, kwin-xwayland,
# kwin-wayland, ...): it says which packages the session needs, how to start it and how to read
# its windows. COMMAND finds SESSION_NAME set, and sources lib/harness.sh to use them.
# Exits 77 (skipped) when the session's programs are not installed.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export SESSION_NAME=${1:?session}
shift
[[ -f "$here/sessions/$SESSION_NAME.sh" ]] || { echo "unknown session $SESSION_NAME" >&2; exit 2; }
source "$here/lib/harness.sh"
source "$here/../../scripts/virtual-display.sh"
for tool in Xvfb xdotool xprop xwininfo dbus-daemon; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
session_requires

SESSION_PIDS=()
home=$(mktemp -d "${TMPDIR:-/tmp}/desktop-session.XXXXXX")
finish() {
  type session_stop >/dev/null 2>&1 && session_stop
  for ((i = ${#SESSION_PIDS[@]} - 1; i >= 0; i--)); do kill "${SESSION_PIDS[i]}" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$home"
}
trap finish EXIT
mkdir -p "$home/config" "$home/runtime" "$home/data"
chmod 700 "$home/runtime"
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/runtime XDG_DATA_HOME=$home/data
unset WAYLAND_DISPLAY XDG_SESSION_TYPE QT_QPA_PLATFORM DESKTOP_STARTUP_ID XDG_ACTIVATION_TOKEN
# The log of the window manager or compositor, where its scripts print too.
export SESSION_LOG=$home/wm.log

# A session bus of the session's own.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile) ||
  { echo "error: no session bus" >&2; exit 1; }
DBUS_SESSION_BUS_ADDRESS=$(head -n1 <<<"$bus")
export DBUS_SESSION_BUS_ADDRESS
SESSION_PIDS+=("$(sed -n 2p <<<"$bus")")

session_start || exit 1
"$@"
