# shellcheck shell=bash disable=SC2034 # place and placed_by are read by the scenarios
# What the Setup scenarios share: its full-screen background, and where its dialogs go on it.
# Sourced after harness.sh.

# The background: the full-screen window.
background_line() { session_windows | awk -F'|' '$4 == "true"' | head -n1; }

# The shown window titled $1.
dialog_titled() { shown_window "$1"; }

# Fails unless the background covers the primary monitor exactly, where the session lists its
# monitors.
expect_background_on_primary() {
  local primary background
  primary=$(monitor_list | awk '$5 == "primary" { print $1, $2, $3, $4; exit }')
  [[ -n "$primary" ]] || return 0
  background=$(background_line | awk -F'|' '{ print $6, $7, $8, $9 }')
  [[ "$background" == "$primary" ]] || fail "the background covers $background, not the primary monitor ($primary)"
}

# Whether the window of line $1 is centred on the background, frame and all; sets place to what
# was seen. A window the program places (an X window) must be centred to the pixel, give or take
# a pixel of rounding. Where a Wayland compositor places a native client's window and leaves the
# frame to Qt (3 pixels a side, a 30-pixel title bar, reported by no compositor here), the frame's
# centre may lie off by half the frame, or the compositor's rule for a dialog over its parent
# holds (mutter's place.c: centred across, a third of the free height above it, two below).
centred_on_background() {
  local background bx by bw bh left=0 right=0 top=0 bottom=0 dx dy third
  background=$(background_line)
  place="the background is no longer full screen"
  [[ -n "$background" && -n "$1" ]] || return 1
  IFS='|' read -r _ _ _ _ _ bx by bw bh _ <<<"$background"
  read_frame "$1"
  place="${FWIDTH}x$FHEIGHT+$FX+$FY with its frame, background ${bw}x$bh+$bx+$by"
  ((WIDTH > 0 && HEIGHT > 0 && FWIDTH < bw && FHEIGHT < bh)) || return 1
  # Twice the distance of the centres, so that odd sizes stay whole.
  dx=$((2 * (FX - bx) + FWIDTH - bw))
  dy=$((2 * (FY - by) + FHEIGHT - bh))
  if [[ $SESSION_CLIENTS == wayland && $WINDOW_ID == - ]]; then
    left=3 right=3 top=30 bottom=3
    ((${dx#-} <= left + right + 4)) || return 1
    ((${dy#-} <= top + bottom + 4)) && return 0
    third=$((3 * (Y - by) - (bh - HEIGHT)))
    ((${third#-} <= 6)) && placed_by="the compositor's rule for a dialog over its parent: a third of the free height above it"
    return
  fi
  ((${dx#-} <= 2 && ${dy#-} <= 2))
}

# Whether the whole window of line $1 stands at the background's top-left corner (its template
# position 0, 0 on its owner), to the pixel. A Wayland client cannot place its windows: there
# only the monitor counts.
at_background_corner() {
  local background bx by
  background=$(background_line)
  [[ -n "$background" && -n "$1" ]] || return 1
  IFS='|' read -r _ _ _ _ _ bx by _ _ _ <<<"$background"
  read_frame "$1"
  place="${FWIDTH}x$FHEIGHT+$FX+$FY with its frame, background at $bx,$by"
  [[ $SESSION_CLIENTS == wayland && $WINDOW_ID == - ]] && return 0
  ((FX == bx && FY == by))
}
