#!/usr/bin/env bash
# Bookmark import benchmark in the real window (test build, driven by WebDriver).
#   bench/bookmarks/run.sh [BUILD_DIR=build/test] [BOOKMARKS=10000] [ROUNDS=5]
# Starts a virtual display when there is none.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build/test}" && pwd)"
export TESSERA_APP="$build/src/main/tessera"
if [ ! -x "$TESSERA_APP" ]; then
  echo "bookmarks bench: $TESSERA_APP is missing: build it with scripts/build.sh test" >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" node "$root/bench/bookmarks/bookmarks.mjs" "${2:-10000}" "${3:-5}"
fi
exec node "$root/bench/bookmarks/bookmarks.mjs" "${2:-10000}" "${3:-5}"
