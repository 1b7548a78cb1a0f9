# shellcheck shell=bash
# KDE's compositor, KWin, nested in a window on the private X server, with XWayland. Shared by
# the sessions kwin-xwayland and kwin-wayland. KWin 5 and 6 both: their script interfaces differ
# in the list of windows, where the loaded script lives, and whole or fractional geometry.

kwin_requires() {
  command -v kwin_wayland >/dev/null || skip "kwin_wayland is not installed"
  command -v dbus-send >/dev/null || skip "dbus-send is not installed"
}

# Starts KWin on DISPLAY with a Wayland socket of its own and XWayland; sets WAYLAND_DISPLAY,
# KWIN_XWAYLAND (the DISPLAY of its XWayland) and SCREEN_WINDOW (the window KWin draws into).
kwin_start() {
  start_xvfb || return 1
  # A container may refuse to run kwin_wayland's file capability; a plain copy runs. KWin
  # starts XWayland and tells the programs it starts where that is: a small script of ours,
  # started by KWin, writes it down.
  cp "$(command -v kwin_wayland)" "$HOME/kwin_wayland"
  printf '#!/bin/sh\necho "$DISPLAY" >"%s/xwayland.part" && mv "%s/xwayland.part" "%s/xwayland"\nexec sleep 100000\n' \
    "$HOME" "$HOME" "$HOME" >"$HOME/tell-display"
  chmod +x "$HOME/tell-display"
  # KWin 6.7 takes the keys and clicks that xdotool sends through XWayland (XTEST, which XWayland
  # hands KWin as emulated input) only once the user has allowed it in its "Remote control
  # requested" prompt: without this, no key or click of the harness reached a program on XWayland.
  # A user's own keyboard needs no such leave; KWin 5.27 and 6.3 let them through without it.
  printf '[Xwayland]\nXwaylandEisNoPrompt=true\n' >>"$XDG_CONFIG_HOME/kwinrc"
  local socket="wayland-desktop-$$"
  "$HOME/kwin_wayland" --x11-display "$DISPLAY" --xwayland --socket "$socket" --width 1280 --height 800 \
    "$HOME/tell-display" >"$SESSION_LOG" 2>&1 &
  SESSION_PIDS+=($!)
  wait_until '[[ -s "$HOME/xwayland" ]]' 30 || { echo "error: no XWayland from kwin" >&2; return 1; }
  SCREEN_WINDOW=$(xwininfo -root -children | grep "KDE Wayland Compositor" | grep -o "0x[0-9a-f]*" | head -n1)
  KWIN_XWAYLAND=$(cat "$HOME/xwayland")
  export WAYLAND_DISPLAY=$socket SCREEN_WINDOW=${SCREEN_WINDOW:-root} KWIN_XWAYLAND
}

kwin_stop() { pkill -P "$$" -f tell-display 2>/dev/null; pkill -f "$HOME/tell-display" 2>/dev/null; }

# Runs a script in KWin and prints what it printed, line by line (without the tag). Its tag is
# this call's own (process and microsecond), and its lines are read only from what KWin wrote
# since the call began: a row asks KWin hundreds of times, and a tag that came again (a 15-bit
# random number did, in most rows) returned an old answer at once, such as a pop-up long closed.
kwin_script() {
  local tag="probe${BASHPID}x${EPOCHREALTIME//[!0-9]/}" script id since
  since=$(($(stat -c %s "$SESSION_LOG") + 1))
  script="$XDG_RUNTIME_DIR/$tag.js"
  sed "s/@TAG@/$tag/g" >"$script"
  id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
    "string:$script" "string:$tag" 2>/dev/null | awk '/int32/ { print $2 }')
  if [[ -n "$id" ]]; then
    # KWin 6 keeps a loaded script at /Scripting/Script<N>, KWin 5 at /<N>.
    dbus-send --session --print-reply --dest=org.kde.KWin "/Scripting/Script$id" org.kde.kwin.Script.run >/dev/null 2>&1 ||
      dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null 2>&1
  fi
  wait_until "tail -c +$since '$SESSION_LOG' | grep -q '$tag|end'" 2
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.unloadScript \
    "string:$tag" >/dev/null 2>&1
  rm -f "$script"
  tail -c +"$since" "$SESSION_LOG" | grep -a "$tag|" | grep -v "$tag|end" | sed -e "s/^.*$tag|//"
}

# The windows as KWin sees them, in the line form of lib/harness.sh; geometry rounded to pixels.
kwin_windows() {
  kwin_script <<'SCRIPT' | sed 's/ <[0-9]*>|/|/' |
const list = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (let i = 0; i < list.length; ++i) {
  const c = list[i], g = c.clientGeometry || c.frameGeometry || c.geometry;
  print("@TAG@|" + c.caption + "|" + (c.minimized ? "Iconic" : "Normal") + "|" + c.active + "|" +
        c.fullScreen + "|" + c.stackingOrder + "|" + g.x + "|" + g.y + "|" + g.width + "|" + g.height + "|-");
}
print("@TAG@|end");
SCRIPT
    # KWin tells windows of one caption apart by a suffix " <2>", which is not the program's.
    awk -F'|' -v OFS='|' '{ for (i = 6; i <= 9; ++i) $i = sprintf("%d", $i + 0.5); print }'
}

# Minimizes the windows captioned $1 as KWin's own title-bar button or task bar does.
kwin_minimize() {
  local title=${1//\\/\\\\}
  title=${title//\"/\\\"}
  kwin_script <<SCRIPT | grep -q minimized
const list = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (let i = 0; i < list.length; ++i) {
  const c = list[i];
  if (c.caption == "$title" || c.caption.startsWith("$title <")) {
    c.minimized = true;
    print("@TAG@|minimized");
  }
}
print("@TAG@|end");
SCRIPT
}
