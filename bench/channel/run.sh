#!/usr/bin/env bash
# Channel benchmark through the real window (test build). Starts Xvfb when there is no display.
#   bench/channel/run.sh [BUILD_DIR=build/test] [LINKS=100000] [ROUNDS=3]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build/test}" && pwd)"
links="${2:-100000}"
rounds="${3:-3}"
cmake --build "$build" --target tessera >/dev/null
export TESSERA_APP="$build/src/main/tessera"
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: using a virtual one (Xvfb, software rendering)."
  exec xvfb-run -a -s "-screen 0 1600x1000x24" node "$root/bench/channel/channel.mjs" "$links" "$rounds"
fi
exec node "$root/bench/channel/channel.mjs" "$links" "$rounds"
