#!/usr/bin/env bash
# The performance figures: a due-check tick, saving and loading the store beside a plain
# atomic write, and start-up, memory and idle behaviour of Dazuvuz beside a bare Qt dialog.
set -euo pipefail
build=${1:-build}
bin="$build/bin"
runs=${RUNS:-5}
idle=${IDLE_SECONDS:-60}

echo "== Due check (one tick over 100 messages)"
"$bin/due_check_bench" --benchmark_min_time=0.5

echo "== Store: SaveProfile of 100 full messages beside a plain write+fsync+rename of the same bytes"
json=$(mktemp)
"$bin/store_bench" --benchmark_min_time=0.5 --benchmark_out="$json" --benchmark_out_format=json
python3 - "$json" <<'PY'
import json, sys
runs = {b["name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
save = runs["BM_SaveProfile100FullMessages"]["real_time"]
plain = runs["BM_PlainAtomicWriteOfSameBytes"]["real_time"]
print(f"save/plain write ratio: {save / plain:.2f} (goal: at most 3)")
PY
rm -f "$json"

echo "== Start-up, peak memory and idle: Dazuvuz.exe with 100 messages vs BareDialog"
work=$(mktemp -d)
source "$(dirname "$0")/virtual-display.sh"
trap 'stop_virtual_display; rm -rf "$work"' EXIT
start_virtual_display
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$XDG_CONFIG_HOME/Ruvello by Brannik"
"$bin/seed_store" "$XDG_CONFIG_HOME/Ruvello by Brannik/Dazuvuz.conf"

# Starts $1 and waits until its window named $2 is mapped: the pid in $pid, the
# milliseconds it took in $elapsed.
start_and_wait() {
  local program=$1 title=$2 t0 t1
  t0=$(date +%s%N)
  "$program" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "^$title$" >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "error: $program ended before its window appeared." >&2
      exit 1
    fi
    sleep 0.005
  done
  t1=$(date +%s%N)
  elapsed=$(((t1 - t0) / 1000000))
}

peak_kib() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }

declare -A startup memory
for ((i = 0; i < runs; i++)); do
  for app in Dazuvuz BareDialog; do
    if [[ $app == Dazuvuz ]]; then program="$bin/Dazuvuz.exe"; title=Dazuvuz; else program="$bin/BareDialog"; title=BareDialog; fi
    start_and_wait "$program" "$title"
    sleep 0.5
    startup[$app]+="$elapsed "
    memory[$app]+="$(peak_kib "$pid") "
    kill "$pid"; wait "$pid" 2>/dev/null || true
  done
done
python3 - "${startup[Dazuvuz]}" "${startup[BareDialog]}" "${memory[Dazuvuz]}" "${memory[BareDialog]}" <<'PY'
import statistics, sys
d, b, dm, bm = ([int(x) for x in a.split()] for a in sys.argv[1:5])
print(f"start-up ms  Dazuvuz {d}  BareDialog {b}  median ratio {statistics.median(d)/statistics.median(b):.2f} (goal: at most 1.2)")
print(f"peak KiB     Dazuvuz {dm}  BareDialog {bm}  median ratio {statistics.median(dm)/statistics.median(bm):.2f} (goal: at most 1.2)")
PY

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
for app in Dazuvuz BareDialog; do
  if [[ $app == Dazuvuz ]]; then program="$bin/Dazuvuz.exe"; title=Dazuvuz; else program="$bin/BareDialog"; title=BareDialog; fi
  start_and_wait "$program" "$title"
  sleep 2
  before=$(cpu_ticks "$pid")
  # Every return from the event loop's poll is a wake-up.
  timeout "$idle" strace -f -qq -e trace=poll,ppoll -p "$pid" -o "$work/$app.strace" || true
  after=$(cpu_ticks "$pid")
  wakeups=$(grep -c 'poll' "$work/$app.strace" || true)
  ticks=$(getconf CLK_TCK)
  echo "idle ${idle}s  $app: $wakeups wake-ups, CPU $(((after - before) * 1000 / ticks)) ms"
  kill "$pid"; wait "$pid" 2>/dev/null || true
done
