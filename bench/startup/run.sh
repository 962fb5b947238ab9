#!/usr/bin/env bash
# Start-up benchmark: Tessera (test build, for its "page ready" report) against a bare WebKitGTK
# window built alongside. Starts Xvfb when there is no display.
#   bench/startup/run.sh [BUILD_DIR=build/test] [RUNS=5]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/test}"
runs="${2:-5}"
cmake --build "$build" --target tessera floor_window >/dev/null
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: using a virtual one (Xvfb, software rendering)."
  exec xvfb-run -a -s "-screen 0 1600x1000x24" node "$root/bench/startup/startup.mjs" \
    "$build/src/main/tessera" "$build/bench/startup/floor_window" "$runs"
fi
exec node "$root/bench/startup/startup.mjs" "$build/src/main/tessera" "$build/bench/startup/floor_window" "$runs"
