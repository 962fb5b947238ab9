#!/usr/bin/env bash
# Builds the page and the host into build/<kind> (kind: release or test).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kind="${1:-release}"
shift || true
build="$root/build/$kind"
(cd "$root/ui" && npm run --silent build)
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "$kind" = test ]; then flags+=(-DTESSERA_TEST_HOOKS=ON $("$root/tests/e2e/updater.test-settings.sh" "$build")); fi
cmake -S "$root" -B "$build" -G Ninja "${flags[@]}" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
