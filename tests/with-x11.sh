#!/usr/bin/env bash
# Runs one command on a private Xvfb display (picked by the server, so runs can overlap).
set -euo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
xpid=$!
read -r display <"$fifo"
rm -f "$fifo"
trap 'kill $xpid 2>/dev/null; wait $xpid 2>/dev/null || true' EXIT
export DISPLAY=":$display"
"$@"
