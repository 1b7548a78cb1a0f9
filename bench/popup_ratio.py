"""popup_ratio.py FILE: the pop-up latency beside its yardstick, from the lines that
popup_latency_bench and bare_popup_bench printed into FILE in alternating rounds."""
import re
import statistics
import sys

medians = {"reminder": [], "bare": []}
for line in open(sys.argv[1]):
    found = re.search(r"median ([0-9.]+) ms", line)
    if found:
        medians["bare" if line.startswith("bare") else "reminder"].append(float(found.group(1)))
reminder, bare = (statistics.median(medians[k]) for k in ("reminder", "bare"))
print(f"pop-up latency, median of {len(medians['reminder'])} rounds: {reminder:.1f} ms against "
      f"{bare:.1f} ms for a bare Qt pop-up: ratio {reminder / bare:.2f} (goal: at most 1.2)")
