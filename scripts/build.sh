#!/usr/bin/env bash
# Builds the page and the host into build/<kind> (kind: release or test).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kind="${1:-release}"
shift || true
build="$root/build/$kind"
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
# ccache makes rebuilds (and builds of other clones on the same machine) cheap.
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  flags+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [ "$kind" = test ]; then flags+=(-DTESSERA_TEST_HOOKS=ON $("$root/tests/e2e/updater.test-settings.sh" "$build")); fi
cmake -S "$root" -B "$build" -G Ninja "${flags[@]}" "$@" >/dev/null

# The page takes the same build settings as the host, from the configured cache.
setting() { cmake -N -L "$build" 2>/dev/null | sed -n "s/^$1:STRING=//p"; }
export VITE_TESSERA_FAVICON_SERVICE="$(setting TESSERA_FAVICON_SERVICE)"
export VITE_TESSERA_WEBSITE_BASE="$(setting TESSERA_WEBSITE_BASE)"
(cd "$root/ui" && npm run --silent build)
cmake --build "$build" -j"$(nproc)"
