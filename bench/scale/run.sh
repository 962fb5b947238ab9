#!/usr/bin/env bash
# Scale benchmark: the test build's real window at seeded workspaces (see scale.mjs).
#   bench/scale/run.sh [BUILD_DIR=build/test] [COUNTS=1000,10000,100000] [--shots DIR]
# Without a display it starts its own Xvfb and openbox, as the end-to-end suite does.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build/test}" && pwd)"
counts="${2:-1000,10000,100000}"
shift $(( $# < 2 ? $# : 2 ))
cmake --build "$build" --target tessera floor_window >/dev/null
export TESSERA_APP="${TESSERA_APP:-$build/src/main/tessera}"

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  source "$root/scripts/lib/virtual-display.sh"
  start_virtual_display --window-manager
  pids+=("${virtual_display_pids[@]}")
fi
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
node "$root/bench/scale/scale.mjs" "$build/bench/startup/floor_window" "$counts" "$@"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
