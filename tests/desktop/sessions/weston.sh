# shellcheck shell=bash disable=SC2034 # its variables are read by the files that source it
# weston with its desktop shell, nested in a window on the private X server (its X11 backend,
# drawn by the CPU), so that keys and clicks reach it as on the nested KWin and GNOME Shell; the
# programs are its native Wayland clients. weston tells no window's state to a tool: the windows
# are read from its debug interface (--debug), the dump of its protocol messages and its scene
# graph (lib/weston-windows.py).
SESSION_PACKAGES=(xvfb x11-utils xdotool weston iproute2 python3 imagemagick qt6-wayland)
export SESSION_CLIENTS=wayland SESSION_RESTORES_OWN_WINDOW=0

session_requires() {
  for tool in weston weston-debug ss python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
  [[ -n "$(find /usr/lib -path '*/libweston-*/x11-backend.so' -print -quit 2>/dev/null)" ]] ||
    skip "weston's X11 backend is not installed"
  require_qt_wayland
}

session_start() {
  start_xvfb || return 1
  local socket="wayland-desktop-$$"
  # No idle time: desktop-shell locks the screen after 5 idle minutes (and then gives no new
  # window the focus), and a row waits longer than that for its messages.
  weston --backend=x11-backend.so --use-pixman --width=1280 --height=800 --socket="$socket" --idle-time=0 \
    --debug --no-config >"$SESSION_LOG" 2>&1 &
  SESSION_PIDS+=($!)
  export WAYLAND_DISPLAY=$socket
  wait_until '[[ -S "$XDG_RUNTIME_DIR/$socket" ]] && weston-debug -l 2>&1 | grep -q "^ *proto "' 30 ||
    { echo "error: weston did not start" >&2; return 1; }
  WESTON_PROTO=$HOME/weston-proto.log
  weston-debug -o "$WESTON_PROTO" proto &
  SESSION_PIDS+=($!)
  wait_until '[[ -s "$WESTON_PROTO" ]]' 10 || { echo "error: no protocol dump from weston" >&2; return 1; }
  # Its desktop shell's panel and background are up before the programs come.
  wait_until 'weston-debug scene-graph 2>/dev/null | grep -q "background for output"' 10 ||
    { echo "error: weston's desktop shell did not start" >&2; return 1; }
  SCREEN_WINDOW=$(xwininfo -root -children | grep "Weston Compositor" | grep -o "0x[0-9a-f]*" | head -n1)
  export SCREEN_WINDOW=${SCREEN_WINDOW:-root} WESTON_PROTO
  run_as_nested_wayland_clients
}

session_windows() {
  python3 "$HARNESS_DIR/lib/weston-windows.py" "$WESTON_PROTO" "$HOME/weston-windows.json" "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
}

# The keyboard to weston's window; a window that has not the focus is clicked on its title bar
# (the client's own: weston draws no frame around a native client's window), as a user would.
activate() {
  focus_nested_screen
  local active
  IFS='|' read -r _ _ active _ <<<"$1"
  read_window "$1"
  [[ $active == true ]] || xdotool mousemove --window "$SCREEN_WINDOW" "$((X + WIDTH / 2))" "$((Y + 10))" click 1
}

click_at() { xdotool mousemove --window "$SCREEN_WINDOW" "$1" "$2" click 1; }

# weston's desktop shell has no minimize of its own: no key binding for it (Super+Shift+M
# maximizes, Super+Shift+F makes full screen), no task bar in its panel, and no frame around a
# native client's window (the title bar and its buttons are drawn by the client's toolkit). A
# minimized window comes back through its window switcher (Super+Tab).
minimize_by_desktop() {
  skip "weston offers no minimize of its own: its desktop shell has no key binding for it, its panel no task bar, and a native client's title bar is the client's own"
}
