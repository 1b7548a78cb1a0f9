# shellcheck shell=bash disable=SC2034 # its variables are read by the files that source it
# GNOME Shell (mutter) nested on a private X server; the programs are its native Wayland
# clients, and their windows are read from GNOME Shell's Introspect interface.
SESSION_PACKAGES=(xvfb x11-utils xdotool gnome-shell dbus python3-dbus util-linux libglib2.0-bin qt6-wayland)
export SESSION_CLIENTS=wayland SESSION_RESTORES_OWN_WINDOW=0
source "$HARNESS_DIR/lib/gnome.sh"

session_requires() {
  gnome_requires
  require_qt_wayland
}

session_start() {
  gnome_start || return 1
  run_as_nested_wayland_clients
}

session_stop() { gnome_stop; }

session_windows() { gnome_windows; }

activate() { focus_nested_screen; }
click_at() { xdotool mousemove --window "$SCREEN_WINDOW" "$1" "$2" click 1; }

minimize_by_desktop() { gnome_minimize "${1%%|*}"; }

gnome_headless_input
