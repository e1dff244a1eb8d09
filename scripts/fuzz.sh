#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (build/fuzz) and runs each one a
# fixed number of inputs from a fixed seed, so a run is repeatable; fails on
# any finding. Longer runs by hand: docs/fuzzing.md.
#   scripts/fuzz.sh              all harnesses
#   scripts/fuzz.sh lzma lzf     only these
#   FUZZ_RUNS=200000 scripts/fuzz.sh lzma
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
BUILD=${FUZZ_BUILD_DIR:-build/fuzz}
RUNS=${FUZZ_RUNS:-}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# -O1 keeps inputs fast while assertions stay in.
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
  -DCMAKE_C_FLAGS=-O1 -DQORO_FUZZ=ON -DQORO_BUILD_TESTS=OFF -DQORO_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target qoro_fuzzers

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for d in fuzz/corpus/*/; do names+=("$(basename "$d")"); done
fi

# Inputs per harness, about 20 s each on an 8-core machine, all at once: the slow
# ones (key derivation, a Lua state or files per input) get fewer.
runs_for() {
  if [ -n "$RUNS" ]; then echo "$RUNS"; return; fi
  case "$1" in
    savefile | lua_pb) echo 4000 ;;
    zip_extract | zip_index | file_cipher) echo 12000 ;;
    *) echo 50000 ;;
  esac
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
out="$BUILD/runs"
rm -rf "$out"
mkdir -p "$out/findings"
pids=()
for name in "${names[@]}"; do
  # New inputs go to a scratch folder: the committed seeds stay as they are.
  mkdir -p "$out/$name"
  "$BUILD/fuzz/fuzz_$name" -seed=1 -runs="$(runs_for "$name")" -max_len=4096 -timeout=20 -rss_limit_mb=2048 \
    -artifact_prefix="$out/findings/$name-" "$out/$name" "fuzz/corpus/$name" >"$out/$name.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!names[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz: ${names[$i]} ok ($(grep -Eo '^Done [0-9]+ runs' "$out/${names[$i]}.log" || echo '?'))"
  else
    echo "fuzz: ${names[$i]} FAILED; its log follows ($out/${names[$i]}.log)"
    tail -60 "$out/${names[$i]}.log"
    failed=1
  fi
done
if [ $failed -ne 0 ]; then
  echo "fuzz: findings are in $out/findings (docs/fuzzing.md says what to do with them)"
  exit 1
fi
echo "fuzz: ${#names[@]} passed, 0 failed"
