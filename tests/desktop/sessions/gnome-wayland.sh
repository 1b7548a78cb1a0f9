# shellcheck shell=bash disable=SC2034 # its variables are read by the files that source it
# GNOME Shell (mutter) nested on a private X server; the programs are its native Wayland
# clients, and their windows are read from GNOME Shell's Introspect interface.
SESSION_PACKAGES=(xvfb x11-utils xdotool gnome-shell dbus python3-dbus util-linux libglib2.0-bin qt6-wayland)
export SESSION_CLIENTS=wayland
source "$HARNESS_DIR/lib/gnome.sh"

session_requires() {
  gnome_requires
  [[ -n "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' -print -quit 2>/dev/null)" ]] ||
    skip "Qt's Wayland plugin is not installed"
}

session_start() {
  gnome_start || return 1
  # DISPLAY stays the X server GNOME Shell draws into, where keys typed reach the Wayland client
  # that has the focus.
  export QT_QPA_PLATFORM=wayland
  xdotool windowfocus "$SCREEN_WINDOW" 2>/dev/null
  true
}

session_windows() { gnome_windows; }

activate() { xdotool mousemove --window "$SCREEN_WINDOW" 2 2 windowfocus --sync "$SCREEN_WINDOW" 2>/dev/null; }
click_at() { xdotool mousemove --window "$SCREEN_WINDOW" "$1" "$2" click 1; }
