"""startup_figures.py MARKS: the medians of the start-up marks of Dazuvuz and BareDialog, each
stage and its gain on the one before, and the two programs side by side. MARKS holds lines
"<program> <run> <stage> <ms since the start>", and "<program> <run> peak-KiB <KiB>"."""
import collections
import statistics
import sys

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
