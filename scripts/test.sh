#!/usr/bin/env bash
# Installs the build's packages, builds everything under ASan/UBSan and runs every test.
#   JOBS=N     build and test with N jobs (default: every core)
#   QUICK=1    Debug build without sanitizers or benchmarks, into build/quick
#   extra arguments go to ctest, e.g. scripts/test.sh -R SkillPlay
# The full run then builds the threaded suites under ThreadSanitizer
# (scripts/tsan.sh) and runs every fuzz harness a fixed number of times
# (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
JOBS=${JOBS:-$(nproc)}
# The full run needs about 5 GB for its build trees; say so before a build dies of it.
free_kb=$(df -Pk . | awk 'NR == 2 { print $4 }')
if [ "${QUICK:-0}" != 1 ] && [ "${free_kb:-0}" -lt $((5 * 1024 * 1024)) ]; then
  echo "test.sh: only $((free_kb / 1024)) MB free here; the full run needs about 5 GB" >&2
fi
if [ "${QUICK:-0}" = 1 ]; then
  BUILD=${BUILD_DIR:-build/quick}
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQORO_SANITIZE=OFF -DQORO_BUILD_BENCH=OFF >/dev/null
else
  BUILD=${BUILD_DIR:-build/test}
  # Line tables only (-g1): sanitizer reports keep file and line, and the tree
  # stays a few GB instead of seven, which a small CI disk cannot spare.
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORO_SANITIZE=ON -DQORO_BUILD_BENCH=ON -DQORO_DEVELOPMENT_BUILD=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake --build "$BUILD" -j "$JOBS"
ctest --test-dir "$BUILD" -j "$JOBS" --output-on-failure --timeout 300 "$@"
if [ "${QUICK:-0}" != 1 ] && [ $# -eq 0 ]; then
  JOBS=$JOBS scripts/tsan.sh
  JOBS=$JOBS scripts/fuzz.sh
fi
