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
  display_file="$(mktemp)"
  Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp 5>"$display_file" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -n1 "$display_file")"
  rm -f "$display_file"
  openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
fi
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
node "$root/bench/scale/scale.mjs" "$build/bench/startup/floor_window" "$counts" "$@"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
