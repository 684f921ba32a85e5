#!/usr/bin/env bash
# Fuzzes the Paradox engine for about SECONDS seconds (default 60) under ASan and UBSan, seeded
# with the sample tables and the fixtures. Fails on a crash; the crashing input is kept in
# build-fuzz/crashes/ (copy it into tests/paradox/fuzz-regressions/ as a regression test).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DBLV_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -Wno-dev >/dev/null
cmake --build build-fuzz --target paradox_fuzzer >/dev/null

corpus=build-fuzz/corpus
seeds=build-fuzz/seeds
rm -rf "$seeds"
mkdir -p "$corpus" "$seeds" build-fuzz/crashes build-fuzz/tables
if [ -x build/bin/pxfixtures ]; then
  build/bin/pxfixtures build-fuzz/tables
fi
# Each seed packs a table with its .MB and .PX: the three lengths, then the three files (and,
# in a regression input, a journal after them).
python3 - "$seeds" build-fuzz/tables ../shared/paradox-samples <<'PY'
import os, struct, sys
out, dirs = sys.argv[1], sys.argv[2:]
n = 0
for d in dirs:
    if not os.path.isdir(d):
        continue
    for root, _, files in os.walk(d):
        for f in files:
            stem, ext = os.path.splitext(f)
            if ext.lower() != ".db":
                continue
            def companion(e):
                for name in files:
                    if name.lower() == (stem + e).lower():
                        return open(os.path.join(root, name), "rb").read()
                return b""
            db = open(os.path.join(root, f), "rb").read()
            mb, px = companion(".mb"), companion(".px")
            with open(os.path.join(out, "seed%03d" % n), "wb") as o:
                o.write(struct.pack("<III", len(db), len(mb), len(px)) + db + mb + px)
            n += 1
PY
cp tests/paradox/fuzz-regressions/* "$seeds"/ 2>/dev/null || true
# The size limit lies above the largest seed, so that every seed is run whole.
largest=$(find "$seeds" -type f -printf '%s\n' | sort -n | tail -n 1)
max_len=$(( ${largest:-0} + 4096 > 65536 ? ${largest:-0} + 4096 : 65536 ))

ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  build-fuzz/bin/paradox_fuzzer "$corpus" "$seeds" \
    -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix=build-fuzz/crashes/ -print_final_stats=1 2>build-fuzz/fuzz.log || {
  tail -n 60 build-fuzz/fuzz.log
  echo "fuzz: the engine failed on an input; see build-fuzz/crashes/" >&2
  exit 1
}
grep -E "^(stat::number_of_executed_units|#[0-9]+ +DONE)" build-fuzz/fuzz.log || true
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' build-fuzz/fuzz.log | tail -n 1)
echo "fuzz: no failure in ${seconds}s, ${rate:-?} executions per second, inputs up to ${max_len} bytes"
