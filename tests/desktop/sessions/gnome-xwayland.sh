# shellcheck shell=bash disable=SC2034 # its variables are read by the files that source it
# GNOME Shell (mutter) nested on a private X server; the programs run on its XWayland, as they
# choose to on a Wayland session, and their windows are read from GNOME Shell's Introspect
# interface.
SESSION_PACKAGES=(xvfb x11-utils xdotool gnome-shell xwayland dbus python3-dbus util-linux libglib2.0-bin)
source "$HARNESS_DIR/lib/gnome.sh"
source "$HARNESS_DIR/lib/x11.sh"

session_requires() {
  gnome_requires
  command -v Xwayland >/dev/null || skip "Xwayland is not installed"
}

session_start() {
  gnome_start || return 1
  local xwayland
  wait_until 'xwayland=$(gnome_xwayland)' 20 || { echo "error: no XWayland from GNOME Shell" >&2; return 1; }
  # Keys and clicks go through XWayland to its X clients, which show it the key mutter gave it
  # (without it, the programs fell back to the Wayland plugin and xdotool was refused).
  read -r DISPLAY XAUTHORITY <<<"$xwayland"
  export DISPLAY XAUTHORITY
}

# The windows as mutter tells its X clients: the stacking list, the hidden and full-screen
# states and the active window on XWayland's root, in XWayland's coordinates, which are the
# nested screen's (GNOME Shell's Introspect gives neither place nor full screen nor stacking).
session_stop() { gnome_stop; }

session_windows() { x11_windows; }

gnome_headless_input
