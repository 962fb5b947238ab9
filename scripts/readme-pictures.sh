#!/usr/bin/env bash
# Retakes the README's pictures from the end-to-end suite's seeded workspace and writes them,
# scaled down and with a reduced palette, to docs/pictures:
#   scripts/readme-pictures.sh            (after scripts/build.sh test)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/test"
"$root/tests/e2e/run.sh" "$build" "$root/tests/e2e/readme.pictures.test.mjs"
mkdir -p "$root/docs/pictures"
for name in workspace-light workspace-dark link-details; do
  convert "$build/e2e-artifacts/readme_$name.png" -resize 900x -strip +dither -colors 128 \
    "PNG8:$root/docs/pictures/$name.png"
done
ls -l "$root/docs/pictures"
