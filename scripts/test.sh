#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite: host core (CTest, the
# crash-safety kill loop included), a short run of each fuzz target, page logic (Vitest) and
# the whole app through WebDriver.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" test

echo "== host core (CTest)"
ctest --test-dir "$root/build/test" --output-on-failure -j2

echo "== fuzz targets (a few seconds each)"
TESSERA_FUZZ_SEED=1 "$root/scripts/fuzz.sh" 5

echo "== page logic (Vitest)"
(cd "$root/ui" && npx vitest run)

if [ -x "$root/tests/e2e/run.sh" ]; then
  echo "== whole app (WebDriver)"
  "$root/tests/e2e/run.sh" "$root/build/test"
fi
