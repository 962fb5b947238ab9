#!/usr/bin/env bash
# Runs the end-to-end suite against a test build (one with the automation hooks):
#   tests/e2e/run.sh BUILD_DIR [TEST_FILE...]
# Without a display it starts its own Xvfb (and a small window manager, so minimising and
# size limits behave as on a desktop). Each test file gets its own D-Bus session, keyring,
# HOME and XDG folders (see lib/harness.mjs).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:?usage: $0 BUILD_DIR [TEST_FILE...]}" && pwd)"
shift

export TESSERA_APP="$build/src/main/tessera"
if [ ! -x "$TESSERA_APP" ]; then
  echo "e2e: $TESSERA_APP is missing: build it with scripts/build.sh test" >&2
  exit 1
fi
export TESSERA_E2E_ARTIFACTS="$build/e2e-artifacts"
rm -rf "$TESSERA_E2E_ARTIFACTS"
mkdir -p "$TESSERA_E2E_ARTIFACTS"

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  source "$root/scripts/lib/virtual-display.sh"
  start_virtual_display --window-manager "$TESSERA_E2E_ARTIFACTS"
  pids+=("${virtual_display_pids[@]}")
  echo "e2e: virtual display $DISPLAY"
fi

if [ $# -eq 0 ]; then
  set -- "$here"/*.test.mjs
fi
status=0
# A hung test fails after three minutes instead of holding up the whole run.
node --test --test-concurrency=1 --test-timeout=180000 --test-reporter=spec "$@" || status=$?
exit "$status"
