#!/usr/bin/env bash
# Builds the threaded test programs under ThreadSanitizer into build/tsan and
# runs their threaded suites; any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${TSAN_BUILD_DIR:-build/tsan}
JOBS=${JOBS:-$(nproc)}

LAUNCHER=()
if command -v ccache >/dev/null; then LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORO_TSAN=ON -DQORO_SANITIZE=OFF -DQORO_DEVELOPMENT_BUILD=ON \
  -DQORO_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  "${LAUNCHER[@]}" >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target test_framework test_net test_platform test_assets

# exitcode: a program with a report fails even when its tests pass.
export TSAN_OPTIONS="suppressions=$PWD/tsan.supp second_deadlock_stack=1 history_size=4 exitcode=66 ${TSAN_OPTIONS:-}"

# Program, then the gtest filter of its threaded suites ("*" for all).
RUNS=(
  "framework|*"
  "net|*"
  "platform|Web*:AddressablesRemote*:CodecZip*"
  "assets|ResUnzip*:PatchTest*:XPatcher*:ResManager*"
)

# TSan needs the fixed memory layout that address randomisation can break.
RUN=()
if command -v setarch >/dev/null && setarch "$(uname -m)" -R true 2>/dev/null; then RUN=(setarch "$(uname -m)" -R); fi

failed=()
for entry in "${RUNS[@]}"; do
  name=${entry%%|*}
  filter=${entry#*|}
  echo "tsan: test_$name ($filter)"
  # Each program from its own folder, as ctest runs it.
  if ! (cd "$BUILD/tests/$name" && "${RUN[@]}" "./test_$name" --gtest_filter="$filter" --gtest_brief=1); then
    failed+=("test_$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "tsan: failed: ${failed[*]}" >&2
  exit 1
fi
echo "tsan: no reports"
