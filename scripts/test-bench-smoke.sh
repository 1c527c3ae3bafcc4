#!/usr/bin/env bash
# A small run of the benchmark, a few MiB of each corpus kind and no targets
# checked (once on every processor, once on two), and a short run of the
# microbenchmarks, so that both keep working.
# The full run (bash bench/run.sh) stays out of CI.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
LEXORIN_BENCH_DIR="$dir" bash bench/run.sh --smoke
# And held to two processors, as on a small machine.
if [ "$(nproc)" -ge 2 ]; then
  LEXORIN_BENCH_DIR="$dir" bash bench/run.sh --smoke --cpus 2 | tee "$dir/two.txt"
  grep -q '^This run: 2 processors, pinned' "$dir/two.txt"
fi

micro=build/default/bench/lexorin_micro_bench
if [ -x "$micro" ]; then
  "$micro" --benchmark_min_time=0.01
else
  echo "no microbenchmarks built (Google Benchmark missing)"
fi
