#!/usr/bin/env bash
# The performance figures: a due-check tick, saving and loading the store beside a plain
# atomic write, the store reader against file size, start-up, memory and idle behaviour of
# Dazuvuz beside a bare Qt dialog, and what a month of running costs (pop-up latency, growth
# over a long run, CPU a day).
set -euo pipefail
build=${1:-build}
bin="$build/bin"
runs=${RUNS:-15}
idle=${IDLE_SECONDS:-60}
popups=${POPUPS:-50}
# The period of the reminder's due check (CDazuvuzApp).
due_check_seconds=10

work=$(mktemp -d)
source "$(dirname "$0")/virtual-display.sh"
trap 'stop_virtual_display; rm -rf "$work"' EXIT

echo "== Due check (one tick over 100 messages)"
"$bin/due_check_bench" --benchmark_min_time=0.5 --benchmark_out="$work/due-check.json" --benchmark_out_format=json

echo "== Store: SaveProfile of 100 full messages beside a plain and a durable write of the same bytes"
# Repetitions interleaved at random, so that a load on the machine falls on all three alike.
json=$(mktemp)
"$bin/store_bench" --benchmark_min_time=0.2 --benchmark_repetitions="${STORE_RUNS:-15}" \
  --benchmark_enable_random_interleaving=true --benchmark_display_aggregates_only=true \
  --benchmark_out="$json" --benchmark_out_format=json
python3 - "$json" <<'PY'
import json, sys
medians = {b["run_name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]
           if b.get("aggregate_name") == "median"}
save = medians["BM_SaveProfile100FullMessages"]
for floor, what, goal in (("BM_PlainAtomicWriteOfSameBytes", "plain", 1.5),
                          ("BM_DurableAtomicWriteOfSameBytes", "durable", 1.15)):
    print(f"save/{what} write: {save:.3f} / {medians[floor]:.3f} ms = {save / medians[floor]:.2f}"
          f" (goal: at most {goal})")
PY
rm -f "$json"

echo "== Store reader: load time and peak memory against file size (damaged stores up to 16 MiB)"
"$(dirname "$0")/bench-store-reader.sh" "$build"

echo "== Start-up, peak memory and idle: Dazuvuz.exe with 100 messages vs BareDialog"
start_virtual_display
# A desktop session's folders: home, configuration and the private runtime folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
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
  # Every poll of the event loop, the waiting ones and the ones that only collect.
  timeout "$idle" strace -f -qq -ttt -e trace=poll,ppoll -p "$pid" -o "$work/$app.strace" || true
  after=$(cpu_ticks "$pid")
  wakeups=$(grep -c 'poll' "$work/$app.strace" || true)
  # The polls that wait (a timeout other than zero) and ended: each is the program woken from
  # sleep. The zero-timeout polls between them only collect what is already there.
  grep 'poll(' "$work/$app.strace" | grep -v '<detached' |
    grep -Ev '\], [0-9]+, 0(\)| <)|tv_sec=0, tv_nsec=0\}' > "$work/$app.waits" || true
  waits=$(wc -l < "$work/$app.waits")
  # A minute's worth from the first wait to the last, so the window's edges do not round a
  # 10-second timer's six down to five.
  waits_a_minute=$(awk -v idle="$idle" '{ match($0, /[0-9]+\.[0-9]+/); t[NR] = substr($0, RSTART, RLENGTH) }
    END { printf "%.1f", (NR >= 2 ? (NR - 1) * 60 / (t[NR] - t[1]) : NR * 60 / idle) }' "$work/$app.waits")
  ticks=$(getconf CLK_TCK)
  idle_cpu_ms=$(((after - before) * 1000 / ticks))
  echo "idle ${idle}s  $app: $wakeups wake-ups ($waits of them waits that ended), CPU $idle_cpu_ms ms"
  kill "$pid"; wait "$pid" 2>/dev/null || true
  if [[ $app == Dazuvuz ]]; then dazuvuz_waits_a_minute=$waits_a_minute dazuvuz_idle_cpu_ms=$idle_cpu_ms; fi
done

echo "== A month of running"
mkdir -p "$work/popup" "$work/long-run"
# Each pop-up beeps: where no sound card is, the sound library's complaints are left out.
without_sound_complaints() { grep -v '^ALSA lib' >&2 || true; }
"$bin/popup_latency_bench" "$work/popup" "$popups" 2> >(without_sound_complaints)
# LONG_RUN_ROUNDS (10,000 unless set) rounds of one pop-up and one saved edit each.
"$bin/long_run_bench" "$work/long-run" 2> >(without_sound_complaints)
python3 - "$work/due-check.json" "$due_check_seconds" "$dazuvuz_waits_a_minute" "$idle" "$dazuvuz_idle_cpu_ms" <<'PY'
import json, sys
runs = {b["name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
period, waits_a_minute, idle, idle_cpu_ms = (float(a) for a in sys.argv[2:])
ticks = 86400 / period
for name, what in (("BM_TickOver100DatedEntries", "dated"), ("BM_TickOver100EveryDayEntries", "every-day")):
    tick_us = runs[name]["cpu_time"]
    print(f"CPU a day, 100 {what} messages: {ticks:.0f} ticks x {tick_us:.1f} us = {ticks * tick_us / 1e6:.3f} s")
idle_cpu_minute_ms = idle_cpu_ms * 60 / idle
print(f"idle, whole program: {waits_a_minute:.1f} wake-ups a minute"
      f" (goal: idle as today, the {period:.0f}-second timer only: {60 / period:.0f} a minute),"
      f" CPU {idle_cpu_minute_ms:.0f} ms a minute = {idle_cpu_minute_ms * 1440 / 1000:.1f} s a day")
PY
