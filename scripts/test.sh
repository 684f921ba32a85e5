#!/usr/bin/env bash
# Installs, builds and runs every test: the CTest suite (widget tests on private Xvfb displays,
# printing tests on a private cupsd) and a short fuzz run of the Paradox engine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600
bash scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
