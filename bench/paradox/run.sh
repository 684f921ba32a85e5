#!/usr/bin/env bash
# Benchmarks the Paradox engine on B/L tables of 1,000, 100,000 and 1,000,000 records with memos:
# open time, full-scan time beside `cat` of the files the scan reads (.DB and .MB), peak memory, and the
# time and bytes written of one deletion. Usage: bench/paradox/run.sh [DIR] (tables go to DIR,
# default build/bench-data; the largest takes about 900 MB).
set -euo pipefail
cd "$(dirname "$0")/../.."
dir="${1:-build/bench-data}"
sizes="${BENCH_SIZES:-1000 100000 1000000}"
mkdir -p "$dir"
cmake --build build --target pxbench >/dev/null

for n in $sizes; do
  f="$dir/bl$n.db"
  [ -f "$f" ] || build/bin/pxbench generate "$n" "$f"
  echo "== $n records: $(( $(stat -c %s "$f") / 1024 )) KiB"
  cat "$f" "${f%.db}.mb" > /dev/null # the same warm page cache for both
  build/bin/pxbench open "$f"
  build/bin/pxbench scan "$f"
  build/bin/pxbench scan-values "$f"
  build/bin/pxbench scan-copy "$f"
  build/bin/pxbench scan-key "$f"
  # The scan reads the memo file too, so cat reads both.
  hyperfine --style basic --warmup 1 --runs 5 \
    "cat '$f' '${f%.db}.mb' > /dev/null" "build/bin/pxbench scan-key '$f'" \
    "build/bin/pxbench scan '$f'" "build/bin/pxbench scan-values '$f'" \
    "build/bin/pxbench scan-copy '$f'" 2>&1 | grep -E "Time|±|faster|Benchmark" || true
  /usr/bin/time -v build/bin/pxbench scan "$f" 2>&1 | grep -E "Maximum resident set size" || true
  cp "$f" "$dir/copy.db"
  cp "${f%.db}.mb" "$dir/copy.mb"
  sync "$dir/copy.db" "$dir/copy.mb" # so that the deletion syncs only its own writes
  build/bin/pxbench delete "$dir/copy.db"
  rm -f "$dir/copy.db" "$dir/copy.mb"
done
