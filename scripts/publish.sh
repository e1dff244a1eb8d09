#!/usr/bin/env bash
# Publishes a content folder as the update a content server offers, in one step:
#   scripts/publish.sh CONTENT_DIR OUT_DIR [VERSION]
# Builds the publish tool (Release, into BUILD_DIR, default build/release),
# packs CONTENT_DIR's scripts/, levels/ and data/appcfg.json as qoro does, and
# writes OUT_DIR: catalog.json, catalog.hash and bundles/<name>.zip, every
# bundle of the catalog as a remote one. Serve OUT_DIR at the remoteLoadPath
# the installed content names (docs/content-guide.md, "Publishing an update").
# VERSION, when given, is recorded in the published catalog.
#   JOBS=N         build with N jobs (default: every core)
#   PUBLISH_BIN=F  use the publish tool F as it is, without building
set -euo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: scripts/publish.sh CONTENT_DIR OUT_DIR [VERSION]" >&2
  exit 2
fi
content=$(realpath -e -- "$1") || { echo "publish: no content folder $1" >&2; exit 2; }
out=$(realpath -m -- "$2")
version=${3:-}
if [ -n "${PUBLISH_BIN:-}" ]; then
  tool=$PUBLISH_BIN
else
  cd "$(dirname "$0")/.."
  scripts/deps.sh
  BUILD=${BUILD_DIR:-build/release}
  if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORO_BUILD_TESTS=OFF -DQORO_DEVELOPMENT_BUILD=ON >/dev/null
  fi
  cmake --build "$BUILD" -j "${JOBS:-$(nproc)}" --target publish
  tool=$(realpath -- "$BUILD")/tools/publish/publish
fi
args=(--all-remote -o "$out")
if [ -n "$version" ]; then args+=(--version "$version"); fi
exec "$tool" "${args[@]}" "$content"
