"""save_ratio.py STORE_BENCH_JSON: the time of a save of the store beside a plain atomic write of
the same bytes, from store_bench's results."""
import json
import sys

runs = {b["name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
save = runs["BM_SaveProfile100FullMessages"]["real_time"]
plain = runs["BM_PlainAtomicWriteOfSameBytes"]["real_time"]
print(f"save/plain write ratio: {save / plain:.2f} (goal: at most 3)")
