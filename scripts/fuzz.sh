#!/usr/bin/env bash
# Builds the fuzz targets into build/fuzz (clang, address and undefined-behaviour sanitizers)
# and runs each for SECONDS (default 5) from its committed seed corpus. New inputs the fuzzer
# finds go to build/fuzz/corpus/<target>, crashes to build/fuzz/crashes/. TESSERA_FUZZ_SEED fixes
# the fuzzer's random seed, so a short run explores the same inputs each time.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-5}"
shift || true
build="$root/build/fuzz"
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSERA_BUILD_FUZZ=ON -DTESSERA_BUILD_TESTS=OFF -DTESSERA_BUILD_SHELL=OFF
       -DTESSERA_BUILD_BENCH=OFF)
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$root"
  flags+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build" -j2

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in "$root"/tests/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi
mkdir -p "$build/crashes"
seed=(); [ -n "${TESSERA_FUZZ_SEED:-}" ] && seed=(-seed="$TESSERA_FUZZ_SEED")
for target in "${targets[@]}"; do
  found="$build/corpus/$target"
  mkdir -p "$found"
  log="$build/$target.log"
  if "$build/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${seed[@]}" \
      -artifact_prefix="$build/crashes/${target}-" "$found" "$root/tests/fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    printf '%-20s %10s executions, 0 crashes\n' "$target" "$runs"
  else
    echo "== $target failed; its log ($log) ends with:"
    tail -n 40 "$log"
    exit 1
  fi
done
