#!/usr/bin/env bash
# The store reader's time and peak memory against file size, up to the 16 MiB it reads at
# most: damaged stores of three shapes, each loaded as the program starts, in a process of its
# own. Linear means that the seconds and the memory a MiB stay about the same as the file grows.
set -euo pipefail
build=${1:-build}
bench="$build/bin/store_read_bench"
sizes=${STORE_READ_SIZES:-"1 2 4 8 16"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for shape in long-header-keys long-header-one-key many-sections; do
  echo "-- $shape"
  printf '%8s %9s %11s %10s %12s\n' MiB seconds "peak MiB" "s a MiB" "MiB a MiB"
  first_per_mib=""
  for mib in $sizes; do
    file="$work/Dazuvuz.conf"
    rm -f "$file" "$file.damaged"
    "$bench" write "$shape" "$mib" "$file"
    read -r seconds peak before < <("$bench" load "$file")
    # The memory the load took: the peak above what the process held before it.
    line=$(awk -v m="$mib" -v s="$seconds" -v p="$peak" -v b="$before" \
      'BEGIN { grown = (p - b) / 1024; printf "%8d %9.3f %11.1f %10.4f %12.2f", m, s, grown, s / m, grown / m }')
    echo "$line"
    per_mib=$(awk -v s="$seconds" -v m="$mib" 'BEGIN { printf "%.6f", s / m }')
    first_per_mib=${first_per_mib:-$per_mib}
    last_per_mib=$per_mib
  done
  awk -v a="$first_per_mib" -v b="$last_per_mib" \
    'BEGIN { printf "seconds a MiB, largest file against smallest: %.2f (linear: about 1)\n", (a > 0 ? b / a : 0) }'
done
