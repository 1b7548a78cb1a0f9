#!/usr/bin/env bash
# matrix.sh BUILD_DIR: every desktop scenario in every desktop session, as a table. Each row
# runs in a session of its own (session.sh); two run at a time. Exits non-zero when a row
# fails; a session whose programs are missing is reported as skipped.
set -uo pipefail
build=${1:?build folder}
here=$(cd "$(dirname "$0")" && pwd)
sessions=(${DESKTOP_SESSIONS:-openbox xfwm4 mutter-x11 kwin-xwayland})
clocked="$build/bin/dazuvuz_clocked"
scenarios=(
  "due-showings.sh $clocked repeating"
  "due-showings.sh $clocked every-day"
  "setup-start.sh $build/bin/Setup.exe"
  "second-start.sh $build/bin/Dazuvuz.exe"
)
# Not yet a row: minimize-button.sh, which under load on mutter has left the main dialog shown
# after the pop-up (once in four sessions run at once). Run it by hand with session.sh.

logs=$(mktemp -d "${TMPDIR:-/tmp}/desktops.XXXXXX")
trap 'rm -rf "$logs"' EXIT
rows=()
for session in "${sessions[@]}"; do
  for scenario in "${scenarios[@]}"; do
    rows+=("$session|$scenario")
  done
done

run_row() {
  local index=$1 session=${2%%|*} scenario=${2#*|}
  # shellcheck disable=SC2086
  "$here/session.sh" "$session" "$here/"$scenario >"$logs/$index.log" 2>&1
  echo $? >"$logs/$index.rc"
}

for i in "${!rows[@]}"; do
  run_row "$i" "${rows[i]}" &
  (((i + 1) % 2 == 0)) && wait
done
wait

failed=0
printf '\n%-15s %-30s %s\n' session scenario result
for i in "${!rows[@]}"; do
  session=${rows[i]%%|*}
  scenario=${rows[i]#*|}
  scenario=$(echo "$scenario" | awk '{ sub(/\.sh$/, "", $1); print $1 " " $3 }')
  rc=$(cat "$logs/$i.rc")
  case "$rc" in
    0) result="pass" ;;
    77) result="skipped: $(grep -m1 '^skipped' "$logs/$i.log")" ;;
    *) result="FAIL: $(grep -m1 '^FAIL\|^error' "$logs/$i.log")"; failed=1 ;;
  esac
  printf '%-15s %-30s %s\n' "$session" "$scenario" "$result"
  notes=$(grep '^  ' "$logs/$i.log" | sort -u)
  [[ -n "$notes" ]] && echo "$notes" | sed 's/^  /                                               note: /'
  if [[ "$rc" != 0 && "$rc" != 77 ]]; then
    echo "---- log of the failed row"
    grep -v '^dbus-daemon\|^kwin_\|^>' "$logs/$i.log" | tail -n 20
    echo "----"
  fi
done
exit $failed
