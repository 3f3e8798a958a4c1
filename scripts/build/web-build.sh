#!/usr/bin/env bash
# Builds the page into ${WEB_BUILD_DIR:-build-web}/site: the game compiled to WebAssembly with
# Emscripten, its pictures converted by the asset tools of the native build in ${BUILD_DIR:-build}.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-deps.sh web
native="${BUILD_DIR:-build}"
web="${WEB_BUILD_DIR:-build-web}"
[ -f "$native/CMakeCache.txt" ] || cmake --preset native -B "$native" >/dev/null
cmake --build "$native" -j "${JOBS:-$(nproc)}" --target picture_tool font_tool string_tool icon_tool
# Debian's Emscripten runs its tools under the system's Node.js modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake --preset web -B "$web" -DZELMOT_NATIVE_BUILD="$PWD/$native" >/dev/null
cmake --build "$web" -j "${JOBS:-$(nproc)}"
