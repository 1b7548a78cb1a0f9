#!/usr/bin/env bash
# The performance figures: a due-check tick, saving and loading the store beside a plain
# atomic write, and start-up, memory and idle behaviour of Dazuvuz beside a bare Qt dialog.
set -euo pipefail
build=${1:-build}
bin="$build/bin"
runs=${RUNS:-15}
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
# A desktop session's folders: home, configuration and the private runtime folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME/Ruvello by Brannik"
"$bin/seed_store" "$XDG_CONFIG_HOME/Ruvello by Brannik/Dazuvuz.conf"

# Starts $1 with start-up marks on and waits for its first pixels: the pid in $pid, the marks
# ("mark <stage> <ms since the start>") in $work/marks.
start_and_wait() {
  local program=$1
  : > "$work/marks"
  DAZUVUZ_STARTUP_MARKS=$(date +%s%N) "$program" >/dev/null 2>"$work/marks" &
  pid=$!
  until grep -q '^mark first pixels' "$work/marks"; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "error: $program ended before its window was drawn." >&2
      exit 1
    fi
    sleep 0.005
  done
}

peak_kib() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }

: > "$work/all-marks"
for ((i = 0; i < runs; i++)); do
  for app in Dazuvuz BareDialog; do
    if [[ $app == Dazuvuz ]]; then program="$bin/Dazuvuz.exe"; else program="$bin/BareDialog"; fi
    start_and_wait "$program"
    sleep 0.5
    sed -n "s/^mark /$app $i /p" "$work/marks" >> "$work/all-marks"
    echo "$app $i peak-KiB $(peak_kib "$pid")" >> "$work/all-marks"
    kill "$pid"; wait "$pid" 2>/dev/null || true
  done
done
python3 - "$work/all-marks" <<'PY'
import collections, statistics, sys
marks = collections.defaultdict(lambda: collections.defaultdict(list))
order = collections.defaultdict(list)
for line in open(sys.argv[1]):
    app, run, rest = line.split(" ", 2)
    stage, value = rest.rsplit(" ", 1)
    marks[app][stage].append(float(value))
    if stage not in order[app]:
        order[app].append(stage)
for app in ("Dazuvuz", "BareDialog"):
    print(f"{app}: median ms since start of {len(marks[app]['first map'])} runs")
    previous = 0.0
    for stage in order[app]:
        if stage == "peak-KiB":
            continue
        median = statistics.median(marks[app][stage])
        print(f"  {stage:<16} {median:7.1f}  (+{median - previous:.1f})")
        previous = median
for stage in ("first map", "first pixels", "peak-KiB"):
    d, b = (statistics.median(marks[a][stage]) for a in ("Dazuvuz", "BareDialog"))
    goal = 1.1 if stage != "peak-KiB" else 1.2
    print(f"{stage:<13} Dazuvuz {d:.1f}  BareDialog {b:.1f}  ratio {d / b:.2f} (goal: at most {goal})")
PY

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
for app in Dazuvuz BareDialog; do
  if [[ $app == Dazuvuz ]]; then program="$bin/Dazuvuz.exe"; else program="$bin/BareDialog"; fi
  start_and_wait "$program"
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
