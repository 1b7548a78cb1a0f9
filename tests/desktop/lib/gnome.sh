# shellcheck shell=bash
# GNOME Shell nested in a window on the private X server (mutter's nested mode), with XWayland.
# Shared by the sessions gnome-wayland and gnome-xwayland. GNOME Shell wants systemd's and the
# system bus's company: it runs in a mount namespace of its own with an empty /run/systemd (so
# it does not take this machine for a systemd session), and with a stand-in system bus.

gnome_requires() {
  for tool in gnome-shell unshare dbus-daemon gdbus gsettings; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
  /usr/bin/python3 -c 'import dbus' 2>/dev/null || skip "python3-dbus is not installed"
}

# Starts GNOME Shell on DISPLAY; sets WAYLAND_DISPLAY, GNOME_XWAYLAND (the DISPLAY of its
# XWayland) and SCREEN_WINDOW (the window it draws into).
gnome_start() {
  start_xvfb || return 1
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
     exec gnome-shell --nested --wayland --wayland-display="$0"' \
    "$socket" >"$SESSION_LOG" 2>&1 &
  GNOME_SHELL_PID=$!
  SESSION_PIDS+=("$GNOME_SHELL_PID")
  wait_until '[[ -S "$XDG_RUNTIME_DIR/$socket" ]] && gdbus introspect --session --dest org.gnome.Shell --object-path /org/gnome/Shell/Introspect >/dev/null 2>&1' 60 ||
    { echo "error: GNOME Shell did not start" >&2; return 1; }
  wait_until 'grep -q "GNOME Shell started" "$SESSION_LOG"' 30
  # It starts in the overview; the desktop is where windows are seen.
  gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.freedesktop.DBus.Properties.Set org.gnome.Shell OverviewActive "<false>" >/dev/null
  SCREEN_WINDOW=$(xwininfo -root -children | grep -i "mutter\|gnome" | grep -o "0x[0-9a-f]*" | head -n1)
  export WAYLAND_DISPLAY=$socket SCREEN_WINDOW=${SCREEN_WINDOW:-root}
  sleep 1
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
