#!/usr/bin/python3
# GNOME Shell's windows, one line a window, as lib/harness.sh reads them:
# title|state|active|fullscreen|stack|x|y|width|height|-  (state Iconic when GNOME hides it).
# GNOME Shell answers its Introspect interface only to a few callers, by the name they own on
# the session bus; the desktop portal's is one of them.
import dbus

bus = dbus.SessionBus()
bus.request_name("org.freedesktop.impl.portal.desktop.gnome")
shell = bus.get_object("org.gnome.Shell", "/org/gnome/Shell/Introspect")
windows = shell.GetWindows(dbus_interface="org.gnome.Shell.Introspect")
for stack, (_, window) in enumerate(sorted(windows.items())):
    print("|".join([
        str(window.get("title", "")),
        "Iconic" if window.get("is-hidden", False) else "Normal",
        "true" if window.get("has-focus", False) else "false",
        "false",
        str(stack),
        *(str(int(window.get(key, 0))) for key in ("x", "y", "width", "height")),
        "-",
    ]))
