#!/usr/bin/python3
# GNOME Shell's windows, one line a window in stacking order, as lib/harness.sh reads them:
# title|state|active|fullscreen|stack|x|y|width|height|-  (state Iconic when GNOME hides it).
# Read through org.gnome.Shell.Eval, which the harness's extension (gnome-extension/) opens:
# place and size are the window's frame, which for a Wayland client that draws its own title
# bar includes it. Without the extension, through the Introspect interface, which GNOME Shell
# answers only to a few callers by the name they own on the session bus (the desktop portal's
# is one of them) and which tells no place, full screen or stacking order (0, false and the
# order of its list there).
# With --minimize TITLE it minimizes the windows titled so instead, as Super+H does, and prints
# "minimized" for each.
import json
import sys

import dbus

WINDOWS = """
global.get_window_actors().map(a => a.meta_window).filter(w => !w.is_override_redirect()).map(w => {
    const r = w.get_frame_rect();
    return [w.get_title() || '', w.minimized || w.is_hidden(), w.has_focus(), w.is_fullscreen(),
            r.x, r.y, r.width, r.height];
})
"""


def line(title, hidden, focus, fullscreen, stack, x, y, width, height):
    return "|".join([str(title), "Iconic" if hidden else "Normal", "true" if focus else "false",
                     "true" if fullscreen else "false", str(stack), *(str(int(v)) for v in (x, y, width, height)), "-"])


MINIMIZE = """
global.get_window_actors().map(a => a.meta_window).filter(w => w.get_title() === %s)
    .map(w => { w.minimize(); return 'minimized'; }).join(' ')
"""

bus = dbus.SessionBus()
shell = bus.get_object("org.gnome.Shell", "/org/gnome/Shell")
if len(sys.argv) == 3 and sys.argv[1] == "--minimize":
    done, result = shell.Eval(MINIMIZE % json.dumps(sys.argv[2]), dbus_interface="org.gnome.Shell")
    print(json.loads(str(result)) if done else "")
    sys.exit(0 if done else 1)
done, result = shell.Eval(WINDOWS, dbus_interface="org.gnome.Shell")
if done:
    for stack, window in enumerate(json.loads(str(result))):
        print(line(window[0], *window[1:4], stack, *window[4:]))
else:
    bus.request_name("org.freedesktop.impl.portal.desktop.gnome")
    introspect = bus.get_object("org.gnome.Shell", "/org/gnome/Shell/Introspect")
    windows = introspect.GetWindows(dbus_interface="org.gnome.Shell.Introspect")
    for stack, (_, window) in enumerate(sorted(windows.items())):
        print(line(window.get("title", ""), window.get("is-hidden", False), window.get("has-focus", False), False,
                   stack, 0, 0, window.get("width", 0), window.get("height", 0)))
