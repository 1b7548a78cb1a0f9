"""month_figures.py DUE_CHECK_JSON PERIOD WAITS_A_MINUTE IDLE_SECONDS IDLE_CPU_MS: what a day of
running costs: the due check's CPU over a day's ticks (due_check_bench's results, one tick
every PERIOD seconds), and the idle program's wake-ups and CPU measured over IDLE_SECONDS."""
import json
import sys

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
