#!/usr/bin/env bash
# Configures and builds into $BUILD_DIR (default: build): everything, or what the arguments ask
# of `cmake --build` (scripts/build.sh --target zelmot builds the game alone).
#   ZELMOT_WERROR=ON     warnings are errors (as in CI)
#   ZELMOT_SANITIZE=ON   AddressSanitizer and UndefinedBehaviorSanitizer
#   BUILD_TYPE=Release   the CMake build type (a new folder's default: RelWithDebInfo)
#   JOBS=N               compile N at a time (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
"scripts/install-deps.sh"
build_dir="${BUILD_DIR:-build}"
type_option=()
[ -n "${BUILD_TYPE:-}" ] && type_option=(-DCMAKE_BUILD_TYPE="$BUILD_TYPE")
cmake -S . -B "$build_dir" "${type_option[@]}" \
  -DZELMOT_WERROR="${ZELMOT_WERROR:-OFF}" \
  -DZELMOT_SANITIZE="${ZELMOT_SANITIZE:-OFF}" \
  -DZELMOT_BENCHMARKS="${ZELMOT_BENCHMARKS:-ON}" >/dev/null
cmake --build "$build_dir" -j "${JOBS:-$(nproc)}" "$@"
