#!/usr/bin/env bash
# Builds the benchmarks in Release and runs every bench_* program, then prints
# one table of the ratios they report. Each program prints, after its runs,
# lines "RATIO <name> <value> <goal>": value is the project's time over its
# baseline's on the same input (below 1 is faster), goal the bound it should meet.
#   JOBS=N        build with N jobs (default: every core)
#   BUILD_DIR     build folder (default build/bench)
#   BENCH_ARGS    arguments for every program (default: each program's own
#                 five interleaved repetitions, ratios from the medians)
# Full outputs are kept in $BUILD_DIR/results/<program>.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
JOBS=${JOBS:-$(nproc)}
BUILD=${BUILD_DIR:-build/bench}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORO_BUILD_TESTS=OFF -DQORO_BUILD_BENCH=ON -DQORO_DEVELOPMENT_BUILD=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS"
mkdir -p "$BUILD/results"
ratios=$(mktemp)
trap 'rm -f "$ratios"' EXIT
for prog in "$BUILD"/bench/bench_*; do
  [ -x "$prog" ] || continue
  name=$(basename "$prog")
  echo "== $name" >&2
  # shellcheck disable=SC2086
  if ! "$prog" --benchmark_color=false ${BENCH_ARGS:-} >"$BUILD/results/$name.txt" 2>&1; then
      echo "$name failed; see $BUILD/results/$name.txt" >&2
      printf '%s %s %s %s\n' "$name" "(failed)" "-" "-" >>"$ratios"
      continue
  fi
  # Strip colour codes the console reporter leaves at line starts.
  sed 's/\x1b\[[0-9;]*m//g' "$BUILD/results/$name.txt" | awk -v p="$name" '$1 == "RATIO" { print p, $2, $3, $4 }' >>"$ratios"
done
echo
awk 'BEGIN { printf "%-16s %-38s %8s  %s\n", "program", "ratio", "value", "goal" }
   { printf "%-16s %-38s %8s  %s\n", $1, $2, $3, $4 }' "$ratios"
