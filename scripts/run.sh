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
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$app" "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
DISPLAY=$display "$program" &
app=$!
sleep 3
shot="$build/screenshots/main-dialog.png"
mkdir -p "$(dirname "$shot")"
DISPLAY=$display import -window root "$shot"
echo "Screenshot: $shot"
