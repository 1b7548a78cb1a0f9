#!/bin/sh
# Each rule of room-boundaries.sh, broken once in a small tree of its own: the check must refuse
# every such tree and pass the clean one.
# Usage: room-boundaries-cases.sh CHECK
set -u
check=${1:?room-boundaries.sh}
work=$(mktemp -d "${TMPDIR:-/tmp}/room-boundaries.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

# A clean tree: the folders the check reads, a gui header and the files allowed to ask.
clean_tree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/dazuvuz" "$work/tree/setup" "$work/tree/platform/gui" \
        "$work/tree/platform/windowing/x11"
    printf '#pragma once\n' >"$work/tree/platform/gui/CDialog.h"
    printf 'bool OnX11() { return QGuiApplication::platformName() == "xcb"; }\n' \
        >"$work/tree/platform/windowing/WindowSystem.cpp"
    printf 'auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();\n' \
        >"$work/tree/platform/windowing/x11/XConnection.cpp"
}

expect() {
    want=$1 case=$2
    if "$check" "$work/tree" >/dev/null 2>&1; then got=pass; else got=refused; fi
    if [ "$got" != "$want" ]; then
        printf 'FAIL (%s): %s, expected %s\n' "$case" "$got" "$want" >&2
        failures=$((failures + 1))
    fi
}

clean_tree
expect pass "clean tree"

while IFS='|' read -r case file text; do
    clean_tree
    printf '%s\n' "$text" >"$work/tree/$file"
    expect refused "$case"
done <<'CASES'
a dialog asks the platform's name|dazuvuz/Dialog.cpp|if (QGuiApplication::platformName() == "xcb")
Setup includes xcb|setup/Window.cpp|#include <xcb/xcb.h>
the gui layer speaks Wayland|platform/gui/Frame.cpp|wl_display_flush(display);
a second place asks the platform's name|platform/windowing/Placement.cpp|return QGuiApplication::platformName();
a second place fetches Qt's X connection|platform/windowing/x11/Hints.cpp|auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
a second place interns atoms|platform/windowing/x11/Hints.cpp|xcb_intern_atom(connection, 0, 4, "ATOM");
the room includes a dialog|platform/windowing/Activation.cpp|#include "CDialog.h"
CASES
exit "$failures"
