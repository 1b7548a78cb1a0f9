#!/usr/bin/env bash
# Starts Dazuvuz from the build folder. Without a display it runs on a private virtual
# display, saves a screenshot of the main dialog, prints its path and stops the program.
set -euo pipefail
build=${1:-build}
program="$build/bin/Dazuvuz.exe"

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$program"
fi

echo "No display found: running Dazuvuz on a virtual display (Xvfb) and taking a screenshot."
source "$(dirname "$0")/virtual-display.sh"
app=
trap '[[ -n "$app" ]] && kill "$app" 2>/dev/null; stop_virtual_display' EXIT
start_virtual_display
"$program" &
app=$!
until xdotool search --onlyvisible --name '^Dazuvuz$' >/dev/null 2>&1; do
  kill -0 "$app" 2>/dev/null || { echo "error: Dazuvuz ended before its window appeared." >&2; exit 1; }
  sleep 0.1
done
sleep 1
shot="$build/screenshots/main-dialog.png"
mkdir -p "$(dirname "$shot")"
import -window root "$shot"
echo "Screenshot: $shot"
