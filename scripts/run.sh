#!/usr/bin/env bash
# Builds Orvanel.exe and starts it under Wine. On the user's $DISPLAY when set; otherwise on a private
# two-monitor X server, where it saves a screenshot (orvanel.png) after a few seconds and closes the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target Orvanel
exe="$PWD/build/windows/bin/Orvanel.exe"

if [ -n "${DISPLAY:-}" ]; then
  exec wine "$exe"
fi

source scripts/desktop.sh
trap orv_desktop_stop EXIT
orv_desktop_start dual
wine "$exe" </dev/null >/dev/null 2>&1 &
pid=$!
sleep "${ORV_SHOT_DELAY:-8}"
import -window root orvanel.png
echo "run: screenshot saved to $PWD/orvanel.png"
# Close through the program's own window, so it saves its settings and ends normally.
xdotool search --name "^Orvanel v\." 2>/dev/null | while read -r w; do xdotool windowclose "$w" 2>/dev/null || true; done
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill "$pid" 2>/dev/null || true
