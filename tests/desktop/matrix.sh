#!/usr/bin/env bash
# matrix.sh BUILD_DIR: every desktop scenario (scenarios/) in every desktop session (sessions/),
# as a table. Each row runs in a session of its own (session.sh), one at a time (DESKTOP_JOBS to change that: rows
# that wait on simulated time have failed under the load of several sessions at once). Exits
# non-zero when a row fails; a session whose programs are missing is reported as skipped, and a
# row listed in known_failures below is reported with its reason and does not fail the run (and
# is reported when it passes, so that it leaves the list).
set -uo pipefail
build=${1:?build folder}
here=$(cd "$(dirname "$0")" && pwd)
read -r -a sessions <<<"${DESKTOP_SESSIONS:-openbox openbox-two-monitors xfwm4 mutter-x11 kwin-xwayland kwin-wayland}"
jobs=${DESKTOP_JOBS:-1}
clocked="$build/bin/dazuvuz_clocked"
# The key scenarios (fresh-keys, held-key-stall) are X server matters that no window manager
# changes: they run in make test (desktop_FreshKeys, desktop_HeldKeyStall), not in every session.
scenarios=(
  "scenarios/due-showings.sh $clocked repeating"
  "scenarios/due-showings.sh $clocked every-day"
  "scenarios/setup-start.sh $build/bin/Setup.exe"
  "scenarios/setup-install.sh $build/bin/Setup.exe"
  "scenarios/second-start.sh $build/bin/Dazuvuz.exe"
  "scenarios/minimize.sh $clocked button"
  "scenarios/minimize.sh $clocked desktop"
  "scenarios/error-box-popup.sh $clocked"
  "scenarios/blocked-owner.sh $clocked"
)
# Rows that fail for a reason found and not yet mended, by session and scenario, or by session,
# scenario and Debian release where only one release's compositor fails them (debian12, debian13;
# testing reports its code name, "forky/sid": debianforky).
release=$(cut -d. -f1 /etc/debian_version 2>/dev/null)
debian="debian${release%%/*}"
declare -A known_failures=(
  ["gnome-wayland setup-start debian12"]="GNOME 43 puts a native client's start dialog in the first free place (0,32), not centred: mutter 43 centres only a dialog over its parent, and takes a Wayland window for a dialog only through GTK's own protocol (gtk_shell1), which Qt does not speak; a Wayland client cannot place its windows"
  ["weston setup-start"]="weston (10, 14 and 16) puts a new window at a random place in its work area (508,540 for the start dialog), not centred: a Wayland client cannot place its windows"
  ["gnome-wayland setup-install debian12"]="as for setup-start: GNOME 43 puts a native client's start dialog in the first free place (0,32), not centred"
  ["gnome-xwayland setup-install"]="GNOME Shell keeps its top bar's 32-px strut while Setup's full-screen background hides the bar, and mutter keeps a framed window's title bar inside the work area: the Success and Error dialogs, asked for at the background's corner 0,0, stand at 0,32 (a move to 0,0 is put back too)"
  ["sway setup-install debian13"]="sway 1.10 and 1.12 put the Success dialog's frame 25 px below the background's corner (454x178+0+25, asked for at 0,0), where sway 1.7 puts it at the corner; the background stays full screen on all three; cause not yet found"
  ["sway setup-install debianforky"]="as on Debian 13: sway 1.12 puts the Success dialog's frame 25 px below the background's corner (454x178+0+25, asked for at 0,0), where sway 1.7 puts it at the corner; the background stays full screen; cause not yet found"
  ["weston setup-install"]="as for setup-start: weston puts the start dialog at a random place in its work area, not centred"
  ["weston second-start"]="weston (10, 14 and 16) has no xdg-activation: the running copy cannot bring its window back, so the second start shows its box (the first copy stays minimized; Super+Tab brings it back)"
)

# DESKTOP_SCENARIOS, a regular expression, keeps only the scenarios whose line it matches.
if [[ -n ${DESKTOP_SCENARIOS:-} ]]; then
  mapfile -t scenarios < <(printf '%s\n' "${scenarios[@]}" | grep -E -- "$DESKTOP_SCENARIOS")
fi

logs=$(mktemp -d "${TMPDIR:-/tmp}/desktops.XXXXXX")
trap 'rm -rf "$logs"' EXIT
rows=()
for session in "${sessions[@]}"; do
  for scenario in "${scenarios[@]}"; do
    rows+=("$session|$scenario")
  done
done

# A row that fails is run once more, and the table says so with the first failure: the rows
# judge times and windows from outside, and a loaded machine has made one of them miss by a few
# seconds now and then. A fault of the program fails both runs. A row listed as a known failure
# is run once.
# A scenario that only a session of X11 clients can run says so in its first check,
# `[[ $SESSION_CLIENTS == x11 ]] || skip "why"`: in a session of Wayland clients its row is skipped
# with that reason, without starting the session for nothing.
x11_only_reason() { sed -n 's/^\[\[ \$SESSION_CLIENTS == x11 \]\] || skip "\(.*\)"$/\1/p' "$here/${1%% *}"; }
wayland_session() { grep -q 'SESSION_CLIENTS=wayland' "$here/sessions/$1.sh"; }
# The row's name in the table: "scenario" or "scenario argument" (due-showings repeating).
row_name() { awk '{ sub(/\.sh$/, "", $1); sub(/^scenarios\//, "", $1); print $1 " " $3 }' <<<"$1"; }
known_failure() {
  local session=$1 name
  name=$(row_name "$2")
  echo "${known_failures["$session ${name%% *}"]:-${known_failures["$session ${name%% *} $debian"]:-}}"
}

run_row() {
  local index=$1 session=${2%%|*} scenario=${2#*|} rc reason started
  reason=$(x11_only_reason "$scenario")
  if [[ -n $reason ]] && wayland_session "$session"; then
    echo "skipped: $reason" >"$logs/$index.log"
    echo 77 >"$logs/$index.rc"
    return
  fi
  started=$SECONDS
  # shellcheck disable=SC2086
  "$here/session.sh" "$session" "$here/"$scenario >"$logs/$index.log" 2>&1
  rc=$?
  if [[ $rc != 0 && $rc != 77 && -z $(known_failure "$session" "$scenario") ]]; then
    grep -m1 '^FAIL\|^error' "$logs/$index.log" >"$logs/$index.first"
    # shellcheck disable=SC2086
    "$here/session.sh" "$session" "$here/"$scenario >"$logs/$index.log" 2>&1
    rc=$?
  fi
  echo $rc >"$logs/$index.rc"
  echo $((SECONDS - started)) >"$logs/$index.seconds"
}

for i in "${!rows[@]}"; do
  run_row "$i" "${rows[i]}" &
  (((i + 1) % jobs == 0)) && wait
done
wait

failed=0
printf '\n%-15s %-30s %4s  %s\n' session scenario s result
for i in "${!rows[@]}"; do
  session=${rows[i]%%|*}
  known=$(known_failure "$session" "${rows[i]#*|}")
  scenario=$(row_name "${rows[i]#*|}")
  rc=$(cat "$logs/$i.rc")
  seconds=$(cat "$logs/$i.seconds" 2>/dev/null || echo -)
  case "$rc" in
    0) result="pass${known:+ (listed as a known failure: take it off the list)}"
       [[ -s "$logs/$i.first" ]] && result="pass on the second run (the first: $(cat "$logs/$i.first"))" ;;
    77) result=$(grep -m1 '^skipped' "$logs/$i.log") ;;
    *)
      if [[ -n "$known" ]]; then
        result="known failure: $known"
      else
        result="FAIL: $(grep -m1 '^FAIL\|^error' "$logs/$i.log")"
        failed=1
      fi ;;
  esac
  printf '%-15s %-30s %4s  %s\n' "$session" "$scenario" "$seconds" "$result"
  notes=$(grep '^note: ' "$logs/$i.log" | sort -u)
  [[ -n "$notes" ]] && echo "$notes" | sed 's/^/                                                     /'
  if [[ "$rc" != 0 && "$rc" != 77 && -z "$known" ]]; then
    echo "---- log of the failed row"
    grep -v '^dbus-daemon\|^kwin_\|^>' "$logs/$i.log" | tail -n 20
    echo "----"
  fi
done
exit $failed
