"""save_ratio.py STORE_BENCH_JSON: the median time of a save of the store beside a plain atomic
write of the same bytes and beside a durable one (the folder synced too), from store_bench's
interleaved repetitions."""
import json
import sys

medians = {b["run_name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]
           if b.get("aggregate_name") == "median"}
save = medians["BM_SaveProfile100FullMessages"]
for floor, what, goal in (("BM_PlainAtomicWriteOfSameBytes", "plain", 1.5),
                          ("BM_DurableAtomicWriteOfSameBytes", "durable", 1.15)):
    print(f"save/{what} write: {save:.3f} / {medians[floor]:.3f} ms = {save / medians[floor]:.2f}"
          f" (goal: at most {goal})")
