#!/usr/bin/env bash
# Builds the game (not its tests and benchmarks) with what `cmake --install` takes besides it,
# and starts it in a window. Arguments go to the game (e.g. /r, --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh --target installed
cd "${BUILD_DIR:-build}"
exec ./zelmot.exe "$@"
