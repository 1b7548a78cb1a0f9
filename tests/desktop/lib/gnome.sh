# shellcheck shell=bash
# GNOME Shell nested in a window on the private X server (mutter's nested mode), with XWayland.
# Shared by the sessions gnome-wayland and gnome-xwayland. GNOME Shell wants systemd's and the
# system bus's company: it runs in a mount namespace of its own with an empty /run/systemd (so
# it does not take this machine for a systemd session), and with a stand-in system bus.
#
# GNOME 50 has no nested mode any more (no --nested; its --devkit shows the screen through
# PipeWire): there GNOME Shell runs headless with a virtual monitor of the same size, keys and
# clicks go through a virtual keyboard and pointer of its own seat (Clutter's, made through Eval),
# as a user's devices reach it, and the screen is read with its screenshot interface.
if [[ -z "${GNOME_HEADLESS:-}" ]]; then
  GNOME_HEADLESS=1
  gnome-shell --help 2>&1 | grep -q -- '--nested' && GNOME_HEADLESS=0
  export GNOME_HEADLESS
fi

gnome_requires() {
  for tool in gnome-shell unshare dbus-daemon gdbus gsettings; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
  /usr/bin/python3 -c 'import dbus' 2>/dev/null || skip "python3-dbus is not installed"
}

# Starts GNOME Shell on DISPLAY; sets WAYLAND_DISPLAY, GNOME_XWAYLAND (the DISPLAY of its
# XWayland) and SCREEN_WINDOW (the window it draws into).
gnome_start() {
  local mode=(--nested --wayland)
  if ((GNOME_HEADLESS)); then
    mode=(--headless --virtual-monitor 1280x800 --wayland)
    # Nothing of an outer X server: the screen is GNOME Shell's own.
    unset DISPLAY
  else
    start_xvfb || return 1
  fi
  local bus socket="wayland-desktop-$$"
  bus=$(dbus-daemon --session --address="unix:path=$HOME/system-bus" --fork --print-address=1 --print-pid=1 --nopidfile) ||
    { echo "error: no stand-in system bus" >&2; return 1; }
  SESSION_PIDS+=("$(sed -n 2p <<<"$bus")")
  # The harness's extension (gnome-extension/), from the private home's extension folder: GNOME
  # 43 and 44 load it as a script, 45 and later as a module.
  local uuid=desktop-harness@dazuvuz.test version=43
  (($(gnome-shell --version | grep -o '[0-9]*' | head -n1) >= 45)) && version=45
  mkdir -p "$XDG_DATA_HOME/gnome-shell/extensions/$uuid"
  cp "$HARNESS_DIR/lib/gnome-extension/$version/"* "$XDG_DATA_HOME/gnome-shell/extensions/$uuid/"
  gsettings set org.gnome.shell enabled-extensions "['$uuid']" ||
    { echo "error: the harness's extension could not be enabled" >&2; return 1; }
  # Its mounts stay its own: in a root entered with chroot (scripts/debian-root.sh), / is no
  # mount point whose propagation can be changed, and /run is. Such a root has no /sys either,
  # where GNOME Shell 48 looks up its process's systemd unit before it lets XWayland serve (with
  # no control groups to read it takes the lookup's failure for an error, not for a session
  # without systemd, and every X client hangs).
  DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 <<<"$bus") unshare -m --propagation unchanged sh -c \
    'mount --make-rprivate / 2>/dev/null || mount --make-rprivate /run || exit 1
     if [ -d /run/systemd ]; then mount -t tmpfs tmpfs /run/systemd || exit 1; fi
     if [ ! -d /sys/fs/cgroup ]; then
       mount -t sysfs -o ro,nosuid,nodev,noexec sysfs /sys && mount -t cgroup2 -o ro cgroup2 /sys/fs/cgroup || exit 1
     fi
     exec gnome-shell "$@"' \
    gnome-shell "${mode[@]}" --wayland-display="$socket" >"$SESSION_LOG" 2>&1 &
  GNOME_SHELL_PID=$!
  SESSION_PIDS+=("$GNOME_SHELL_PID")
  wait_until '[[ -S "$XDG_RUNTIME_DIR/$socket" ]] && gdbus introspect --session --dest org.gnome.Shell --object-path /org/gnome/Shell/Introspect >/dev/null 2>&1' 60 ||
    { echo "error: GNOME Shell did not start" >&2; return 1; }
  wait_until 'grep -q "GNOME Shell started" "$SESSION_LOG"' 30
  # It starts in the overview; the desktop is where windows are seen.
  gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.freedesktop.DBus.Properties.Set org.gnome.Shell OverviewActive "<false>" >/dev/null
  export WAYLAND_DISPLAY=$socket
  if ((GNOME_HEADLESS)); then
    export SCREEN_WINDOW=root
    gnome_headless_ready || return 1
  else
    SCREEN_WINDOW=$(xwininfo -root -children | grep -i "mutter\|gnome" | grep -o "0x[0-9a-f]*" | head -n1)
    export SCREEN_WINDOW=${SCREEN_WINDOW:-root}
  fi
  sleep 1
}

# Runs JavaScript $1 in GNOME Shell (org.gnome.Shell.Eval, opened by the harness's extension)
# and prints its value as JSON; fails when it throws.
gnome_eval() {
  gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval "$1" |
    sed -n "s/^(true, '\(.*\)')$/\1/p" | grep .
}

# The headless GNOME Shell's desktop, with its virtual devices ready: a device just made loses
# its first event (a pointer's first move went to y=0, a first key press was not seen), so each
# is given one that does no harm and the pointer is checked; then the overview, where GNOME Shell
# ends its start (and where the new pointer's first place, the hot corner, may take it again), is
# put away and must stay away.
gnome_headless_ready() {
  wait_until 'gnome_eval "Main.layoutManager._startingUp" | grep -q false' 20 ||
    { echo "error: GNOME Shell did not finish its start" >&2; return 1; }
  gnome_eval "$GNOME_DEVICES keyboard.notify_keyval(now, Clutter.KEY_Shift_L, Clutter.KeyState.PRESSED);
    keyboard.notify_keyval(now + 1000, Clutter.KEY_Shift_L, Clutter.KeyState.RELEASED); true" >/dev/null
  wait_until 'gnome_eval "$GNOME_DEVICES pointer.notify_absolute_motion(now, 640, 400); global.get_pointer().slice(0, 2).join()" | grep -q "640,400"' 5 ||
    { echo "error: GNOME Shell's virtual pointer does not move" >&2; return 1; }
  wait_until 'gnome_eval "Main.overview.hide(); Main.overview.visible" | grep -q false && sleep 1 &&
    gnome_eval "Main.overview.visible" | grep -q false' 20 ||
    { echo "error: GNOME Shell stayed in its overview" >&2; return 1; }
}

# The virtual keyboard and pointer of the headless GNOME Shell, made once and kept in its
# JavaScript's global object; the expression that follows uses them as keyboard and pointer.
GNOME_DEVICES='const Clutter = imports.gi.Clutter, now = imports.gi.GLib.get_monotonic_time();
const seat = Clutter.get_default_backend().get_default_seat();
globalThis.harnessKeyboard ??= seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
globalThis.harnessPointer ??= seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
const keyboard = globalThis.harnessKeyboard, pointer = globalThis.harnessPointer;'

# Presses ($2 = PRESSED) or releases ($2 = RELEASED) the key named $1 (as X names it: Return,
# Escape) on the virtual keyboard.
gnome_key_event() {
  gnome_eval "$GNOME_DEVICES keyboard.notify_keyval(now, Clutter.KEY_$1, Clutter.KeyState.$2); true" >/dev/null
}

# Clicks at $1,$2 of the screen with the virtual pointer.
gnome_click() {
  gnome_eval "$GNOME_DEVICES pointer.notify_absolute_motion(now, $1, $2);
    pointer.notify_button(now + 1000, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED);
    pointer.notify_button(now + 2000, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED); true" >/dev/null
}

# A picture of the screen's area $1,$2 ${3}x$4 into the file $5, from GNOME Shell's screenshot
# interface (open to every caller in the harness's unsafe mode).
gnome_screenshot_area() {
  gdbus call --session --dest org.gnome.Shell.Screenshot --object-path /org/gnome/Shell/Screenshot \
    --method org.gnome.Shell.Screenshot.ScreenshotArea "$1" "$2" "$3" "$4" false "$5" | grep -q '^(true,'
}

# The typing, clicking and screen reading of lib/harness.sh, replaced for the headless GNOME
# Shell; a session file calls this after its own definitions.
gnome_headless_input() {
  ((GNOME_HEADLESS)) || return 0
  key() {
    local k
    for k in "$@"; do gnome_key_event "$k" PRESSED && gnome_key_event "$k" RELEASED; done
  }
  key_down() { gnome_key_event "$1" PRESSED; }
  key_up() { gnome_key_event "$1" RELEASED; }
  session_release_keys() { key_up Return; }
  click_at() { gnome_click "$1" "$2"; }
  # The keyboard is the compositor's own already; there is no window of it to focus first.
  [[ $SESSION_CLIENTS == wayland ]] && activate() { :; }
  session_screenshot() { gnome_screenshot_area 0 0 1280 800 "$(realpath -m "$1")"; }
  session_pixel() {
    local picture="$XDG_RUNTIME_DIR/pixel-$$.png"
    gnome_screenshot_area "$1" "$2" 1 1 "$picture" &&
      convert "$picture" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-Fa-f]\{6\}' | head -n1
    rm -f "$picture"
  }
}

gnome_windows() { /usr/bin/python3 "$HARNESS_DIR/lib/gnome-windows.py"; }

# Minimizes the windows titled $1 as GNOME Shell's Super+H does (through org.gnome.Shell.Eval).
gnome_minimize() {
  /usr/bin/python3 "$HARNESS_DIR/lib/gnome-windows.py" --minimize "$1" | grep -q minimized
}

# The XWayland of this GNOME Shell: the display named on its command line, and the file of the
# key it asks its clients for (-auth): "DISPLAY AUTHORITY".
gnome_xwayland() {
  local xwayland arguments display authority
  xwayland=$(pgrep -x -P "$GNOME_SHELL_PID" Xwayland | head -n1)
  [[ -n "$xwayland" ]] || return 1
  arguments=$(tr '\0' '\n' <"/proc/$xwayland/cmdline")
  display=$(grep -m1 '^:[0-9]*$' <<<"$arguments")
  authority=$(grep -A1 -x -- -auth <<<"$arguments" | sed -n 2p)
  [[ -n "$display" && -n "$authority" ]] && echo "$display $authority"
}

# Ends GNOME Shell and what it started: it has been seen to hang on its TERM signal after its
# X server went (a row then never ended).
gnome_stop() {
  [[ -n "${GNOME_SHELL_PID:-}" ]] || return 0
  kill "$GNOME_SHELL_PID" 2>/dev/null
  wait_until '! kill -0 "$GNOME_SHELL_PID" 2>/dev/null' 5 && return 0
  pkill -KILL -P "$GNOME_SHELL_PID" 2>/dev/null
  kill -KILL "$GNOME_SHELL_PID" 2>/dev/null
}
