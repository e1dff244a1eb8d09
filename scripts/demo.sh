#!/usr/bin/env bash
# Builds qoro in Release and runs it on the bundled demo content.
#   JOBS=N  build with N jobs (default: every core); RUN_DIR, FRAMES, BUILD_DIR as below
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
JOBS=${JOBS:-$(nproc)}
BUILD=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORO_BUILD_TESTS=OFF -DQORO_DEVELOPMENT_BUILD=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target qoro
RUN_DIR=${RUN_DIR:-build/demo-run}
mkdir -p "$RUN_DIR"
# The demo's scripts quit once every level is played; the frame limit is a guard.
"$BUILD/src/app/qoro" --content content/demo --run-dir "$RUN_DIR" --frames "${FRAMES:-20000}"
echo "demo: log at $RUN_DIR/Log/log"
