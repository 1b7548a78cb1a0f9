#!/usr/bin/env bash
# session.sh WM COMMAND...: runs COMMAND inside a private desktop session of one window
# manager, on a private X server, with a private home, configuration and runtime folder, and
# ends the session afterwards. COMMAND finds DISPLAY set, and SESSION_WM naming the session.
# Exits 77 (skipped) when the session's programs are not installed.
#
# WM: openbox | xfwm4 | mutter-x11 (GNOME's window manager on X11) |
#     kwin-xwayland (KDE's compositor, nested on the X server; COMMAND runs on its XWayland) |
#     kwin-wayland (the same compositor; COMMAND's programs are its native Wayland clients, and
#     SESSION_WINDOWS=kwin tells the scenarios to ask KWin about windows, see common.sh)
set -uo pipefail
wm=${1:?window manager}
shift

skip() { echo "skipped: $*"; exit 77; }
for tool in Xvfb xdotool xprop; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
case "$wm" in
  openbox | xfwm4) command -v "$wm" >/dev/null || skip "$wm is not installed" ;;
  mutter-x11) command -v mutter >/dev/null || skip "mutter is not installed" ;;
  kwin-xwayland | kwin-wayland)
    command -v kwin_wayland >/dev/null || skip "kwin_wayland is not installed"
    command -v dbus-send >/dev/null || skip "dbus-send is not installed"
    [[ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so || "$wm" == kwin-xwayland ]] ||
      skip "Qt's Wayland plugin is not installed" ;;
  *) echo "unknown session $wm" >&2; exit 2 ;;
esac
case "$wm" in
  xfwm4 | mutter-x11 | kwin-xwayland | kwin-wayland) command -v dbus-run-session >/dev/null || skip "dbus-run-session is not installed" ;;
esac

home=$(mktemp -d "${TMPDIR:-/tmp}/desktop-session.XXXXXX")
pids=()
finish() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$home"
}
trap finish EXIT
mkdir -p "$home/config" "$home/runtime" "$home/data"
chmod 700 "$home/runtime"
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/runtime XDG_DATA_HOME=$home/data
unset WAYLAND_DISPLAY XDG_SESSION_TYPE QT_QPA_PLATFORM DESKTOP_STARTUP_ID XDG_ACTIVATION_TOKEN
export SESSION_WM=$wm SESSION_WINDOWS=x11

# -noreset: a server that resets when its last client leaves refuses a program that connects
# during the reset.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$home/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s "$home/display" ]] && break; sleep 0.05; done
[[ -s "$home/display" ]] || { echo "error: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$home/display")"
# Where the screen can be photographed: the X server itself, or for a nested compositor the
# window it draws its output into (SCREEN_WINDOW, set below).
export SCREEN_DISPLAY=$DISPLAY SCREEN_WINDOW=root

# Waits until a window manager has claimed the screen (_NET_SUPPORTING_WM_CHECK on the root).
wait_for_wm() {
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  echo "error: $wm did not start" >&2
  return 1
}

case "$wm" in
  openbox)
    openbox --sm-disable >"$home/wm.log" 2>&1 &
    pids+=($!)
    wait_for_wm || exit 1
    "$@"
    ;;
  xfwm4)
    # xfwm4 needs a session bus for its settings.
    dbus-run-session -- bash -c 'xfwm4 --compositor=off >"$0/wm.log" 2>&1 & wm=$!
      for _ in $(seq 200); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.05; done
      "$@"; rc=$?; kill $wm; exit $rc' "$home" "$@"
    ;;
  mutter-x11)
    dbus-run-session -- bash -c 'mutter --x11 --replace --sm-disable >"$0/wm.log" 2>&1 & wm=$!
      for _ in $(seq 200); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.05; done
      "$@"; rc=$?; kill $wm; exit $rc' "$home" "$@"
    ;;
  kwin-xwayland | kwin-wayland)
    # A container may refuse to run kwin_wayland's file capability; a plain copy runs. KWin
    # starts XWayland and tells the programs it starts where that is: a small script of ours,
    # started by KWin, writes it down for the command.
    cp "$(command -v kwin_wayland)" "$home/kwin_wayland"
    printf '#!/bin/sh\necho "$DISPLAY" >"%s/xwayland.part" && mv "%s/xwayland.part" "%s/xwayland"\nexec sleep 100000\n' \
      "$home" "$home" "$home" >"$home/tell-display"
    chmod +x "$home/tell-display"
    dbus-run-session -- bash -c 'home=$0
      "$home/kwin_wayland" --x11-display "$DISPLAY" --xwayland --socket wayland-dazuvuz --width 1280 --height 800 \
        "$home/tell-display" >"$home/wm.log" 2>&1 & wm=$!
      for _ in $(seq 300); do [[ -s "$home/xwayland" ]] && break; sleep 0.1; done
      [[ -s "$home/xwayland" ]] || { echo "error: no XWayland from kwin" >&2; kill $wm; exit 1; }
      SCREEN_WINDOW=$(xwininfo -root -children | grep "KDE Wayland Compositor" | grep -o "0x[0-9a-f]*" | head -n1)
      export WAYLAND_DISPLAY=wayland-dazuvuz SCREEN_WINDOW=${SCREEN_WINDOW:-root}
      if [[ $SESSION_WM == kwin-wayland ]]; then
        # The programs are Wayland clients; DISPLAY stays the X server KWin draws into, where
        # keys typed reach the Wayland client that has the focus.
        export QT_QPA_PLATFORM=wayland SESSION_WINDOWS=kwin
        xdotool windowfocus "$SCREEN_WINDOW" 2>/dev/null
      else
        export DISPLAY=$(cat "$home/xwayland")
        for _ in $(seq 200); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.05; done
      fi
      "$@"; rc=$?; pkill -P $wm; kill $wm; exit $rc' "$home" "$@"
    ;;
esac
