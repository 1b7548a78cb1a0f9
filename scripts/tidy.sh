#!/usr/bin/env bash
# tidy.sh <build folder> <jobs>: clang-tidy over every source file of ours in the build's
# compile commands (generated code left out), with the checks of .clang-tidy.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
jobs="${2:-$(nproc)}"
files=$(git ls-files '*.cpp')
run-clang-tidy -quiet -p "$build" -j "$jobs" $files
