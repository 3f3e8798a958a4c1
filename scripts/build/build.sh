#!/usr/bin/env bash
# Configures and builds into $BUILD_DIR (default: build): everything, or what the arguments ask
# of `cmake --build` (scripts/build/build.sh --target zelmot builds the game alone). The settings
# are those of a preset of CMakePresets.json, and each variable below that is set wins over it:
#   PRESET=NAME          the preset (default: sanitize when ZELMOT_SANITIZE=ON, else native)
#   ZELMOT_WERROR=ON     warnings are errors (as in CI)
#   ZELMOT_SANITIZE=ON   AddressSanitizer and UndefinedBehaviorSanitizer
#   ZELMOT_BENCHMARKS=OFF  no benchmarks
#   BUILD_TYPE=Release   the CMake build type (a new folder's default: RelWithDebInfo)
#   JOBS=N               compile N at a time (default: every core)
set -euo pipefail
cd "$(dirname "$0")/../.."
"scripts/install-deps.sh"
build_dir="${BUILD_DIR:-build}"
preset="${PRESET:-native}"
[ -z "${PRESET:-}" ] && [ "${ZELMOT_SANITIZE:-OFF}" = ON ] && preset=sanitize
options=()
[ -n "${BUILD_TYPE:-}" ] && options+=(-DCMAKE_BUILD_TYPE="$BUILD_TYPE")
for setting in ZELMOT_WERROR ZELMOT_SANITIZE ZELMOT_BENCHMARKS; do
  [ -n "${!setting:-}" ] && options+=("-D$setting=${!setting}")
done
cmake --preset "$preset" -B "$build_dir" "${options[@]}" >/dev/null
cmake --build "$build_dir" -j "${JOBS:-$(nproc)}" "$@"
