#!/usr/bin/env bash
# Installs, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -x build/bin/bl-viewer ]; then
  exec build/bin/bl-viewer
fi
echo "build/bin/bl-viewer is not built yet."
