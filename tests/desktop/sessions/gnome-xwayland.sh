# shellcheck shell=bash disable=SC2034 # its variables are read by the files that source it
# GNOME Shell (mutter) nested on a private X server; the programs run on its XWayland, as they
# choose to on a Wayland session, and their windows are read from GNOME Shell's Introspect
# interface.
SESSION_PACKAGES=(xvfb x11-utils xdotool gnome-shell xwayland dbus python3-dbus util-linux libglib2.0-bin)
source "$HARNESS_DIR/lib/gnome.sh"

session_requires() {
  gnome_requires
  command -v Xwayland >/dev/null || skip "Xwayland is not installed"
}

session_start() {
  gnome_start || return 1
  local display
  wait_until 'display=$(gnome_xwayland_display)' 20 || { echo "error: no XWayland from GNOME Shell" >&2; return 1; }
  # Keys and clicks go through XWayland to its X clients.
  export DISPLAY=$display
}

session_windows() { gnome_windows; }
