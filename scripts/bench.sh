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

# The save is measured against a disk's flush: on a tmpfs (the temporary folder of a root of
# scripts/debian-root.sh) fsync costs nothing, and the floors it is compared with mean nothing.
if [[ -z ${TMPDIR:-} && $(stat -f -c %T /tmp) == tmpfs ]]; then
  export TMPDIR=/var/tmp
fi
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
python3 "$(dirname "$0")/../bench/save_ratio.py" "$json"
rm -f "$json"

echo "== Store reader: load time and peak memory against file size (damaged stores up to 16 MiB)"
"$(dirname "$0")/bench-store-reader.sh" "$build"

echo "== Start-up, peak memory and idle: Dazuvuz.exe with 100 messages vs BareDialog"
start_virtual_display
# A desktop session's folders: home, configuration and the private runtime folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME/Ruvello by Brannik"
"$bin/seed_store" "$XDG_CONFIG_HOME/Ruvello by Brannik/dazuvuz_marked.conf"

# Dazuvuz is measured as dazuvuz_marked: the program's code with a hook that takes the marks.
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
    if [[ $app == Dazuvuz ]]; then program="$bin/dazuvuz_marked"; else program="$bin/BareDialog"; fi
    start_and_wait "$program"
    sleep 0.5
    sed -n "s/^mark /$app $i /p" "$work/marks" >> "$work/all-marks"
    echo "$app $i peak-KiB $(peak_kib "$pid")" >> "$work/all-marks"
    kill "$pid"; wait "$pid" 2>/dev/null || true
  done
done
python3 "$(dirname "$0")/../bench/startup_figures.py" "$work/all-marks"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
for app in Dazuvuz BareDialog; do
  if [[ $app == Dazuvuz ]]; then program="$bin/dazuvuz_marked"; else program="$bin/BareDialog"; fi
  start_and_wait "$program"
  sleep 2
  before=$(cpu_ticks "$pid")
  # Every poll of the event loop, the waiting ones and the ones that only collect.
  timeout "$idle" strace -f -qq -ttt -T -e trace=poll,ppoll -p "$pid" -o "$work/$app.strace" || true
  after=$(cpu_ticks "$pid")
  # The polls that waited (a timeout other than zero) and ended, in any thread: each is the
  # program woken from sleep. The zero-timeout polls between them only collect what is there.
  read -r poll_calls waits waits_a_minute < <(python3 "$(dirname "$0")/../bench/idle_wakeups.py" "$work/$app.strace" "$idle")
  ticks=$(getconf CLK_TCK)
  idle_cpu_ms=$(((after - before) * 1000 / ticks))
  echo "idle ${idle}s  $app: $poll_calls poll calls ($waits of them waits that ended), CPU $idle_cpu_ms ms"
  kill "$pid"; wait "$pid" 2>/dev/null || true
  if [[ $app == Dazuvuz ]]; then dazuvuz_waits_a_minute=$waits_a_minute dazuvuz_idle_cpu_ms=$idle_cpu_ms; fi
done

echo "== A month of running"
mkdir -p "$work/popup" "$work/long-run"
# Each pop-up beeps: where no sound card is, the sound library's complaints are left out.
without_sound_complaints() { grep -v '^ALSA lib' >&2 || true; }
# The pop-up beside its yardstick, a bare Qt pop-up (bench/BarePopUp.cpp), in alternating rounds.
for round in 1 2 3; do
  mkdir -p "$work/popup/$round"
  "$bin/popup_latency_bench" "$work/popup/$round" "$popups" 2> >(without_sound_complaints) | tee -a "$work/popup.txt"
  "$bin/bare_popup_bench" "$popups" | tee -a "$work/popup.txt"
done
python3 "$(dirname "$0")/../bench/popup_ratio.py" "$work/popup.txt"
# LONG_RUN_ROUNDS (10,000 unless set) rounds of one pop-up and one saved edit each.
"$bin/long_run_bench" "$work/long-run" 2> >(without_sound_complaints)
python3 "$(dirname "$0")/../bench/month_figures.py" "$work/due-check.json" "$due_check_seconds" "$dazuvuz_waits_a_minute" "$idle" \
  "$dazuvuz_idle_cpu_ms"
