#!/usr/bin/env bash
# Writes the sample B/L file examples/MANIFESTO.DB (with its .MB) from examples/make_sample.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target make-bl-sample
build/bin/make-bl-sample examples/MANIFESTO.DB
ls -l examples/MANIFESTO.*
