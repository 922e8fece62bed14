#!/usr/bin/env bash
# Start-up and live-view benchmarks under Wine on a private two-monitor desktop, each against its
# baseline in the same run (figures are ratios: the machine's load moves both alike).
#   bash scripts/bench.sh [starts] [cpu-seconds] [cpu-rounds]      defaults: 7 10 4
# Needs the windows build (cmake --preset windows && cmake --build --preset windows).
set -euo pipefail
cd "$(dirname "$0")/.."
starts=${1:-7}
seconds=${2:-10}
rounds=${3:-4}
bin=build/windows/bin
for exe in Orvanel.exe bare_window_bench.exe capture_only_bench.exe bench_launcher.exe; do
  [ -f "$bin/$exe" ] || { echo "bench: $bin/$exe missing; build the windows preset first" >&2; exit 1; }
done

source scripts/desktop.sh
trap orv_desktop_stop EXIT
orv_desktop_start dual >/dev/null
win() { winepath -w "$1"; }

echo "== start-up: CreateProcess to a visible main window (median of $starts starts each)"
wine "$(win "$bin/bench_launcher.exe")" start "$starts" "$(win "$bin/Orvanel.exe")" \
  "$(win "$bin/bare_window_bench.exe")" </dev/null
echo "== live view: CPU per second over ${seconds} s (median of $rounds runs each)"
wine "$(win "$bin/bench_launcher.exe")" cpu "$seconds" "$rounds" "$(win "$bin/Orvanel.exe")" \
  "$(win "$bin/capture_only_bench.exe")" </dev/null
