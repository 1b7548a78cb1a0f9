#!/bin/sh
# The window system is asked in platform/windowing alone, each question in one place there, and
# the room does not reach back up into the dialogs built on it.
# Usage: room-boundaries.sh SOURCE_DIR
set -u
cd "$1" || exit 1
status=0

complain() {
    printf '%s\n' "$1" >&2
    printf '%s\n' "$2" >&2
    status=1
}

found=$(grep -rnE 'platformName|xcb|QNativeInterface|wl_' dazuvuz setup platform/gui)
[ -z "$found" ] || complain "window-system calls outside platform/windowing:" "$found"

# Which window system the program runs on is asked in WindowSystem.cpp only.
found=$(grep -rln 'platformName()' platform/windowing | grep -v '^platform/windowing/WindowSystem\.cpp$')
[ -z "$found" ] || complain "platformName asked outside WindowSystem.cpp:" "$found"

# Qt's X connection and atoms come from x11/XConnection.cpp only.
found=$(grep -rlE 'QX11Application|xcb_intern_atom\(' platform/windowing |
    grep -v '^platform/windowing/x11/XConnection\.cpp$')
[ -z "$found" ] || complain "X connection or atoms fetched outside x11/XConnection.cpp:" "$found"

gui_headers=$(cd platform/gui && ls -- *.h)
for header in $gui_headers; do
    found=$(grep -rln "#include \"$header\"" platform/windowing)
    [ -z "$found" ] || complain "platform/windowing includes platform/gui/$header:" "$found"
done
exit "$status"
