#!/usr/bin/env bash
# fuzz.sh <seconds>: runs the store fuzzer from the stored test files and fails when it finds
# a crash, a sanitizer report or a broken invariant.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
mkdir -p build-fuzz/corpus
cp tests/dazuvuz/storage/data/*.conf tests/dazuvuz/storage/data/damaged/*.conf build-fuzz/corpus/
status=0
build-fuzz/bin/store_fuzzer -max_total_time="$seconds" -print_final_stats=1 build-fuzz/corpus \
  > build-fuzz/last-run.log 2>&1 || status=$?
grep -E 'stat::number_of_executed_units|stat::peak_rss|ERROR|invariant|Done' build-fuzz/last-run.log || true
if [ "$status" -ne 0 ]; then
  echo "The fuzzer stopped with status $status; its whole output is in build-fuzz/last-run.log" >&2
fi
exit "$status"
