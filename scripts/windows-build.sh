#!/usr/bin/env bash
# Builds the game for 64-bit Windows into ${WINDOWS_BUILD_DIR:-build-windows}: installs what is
# missing, builds the static libraries once (scripts/windows-deps.sh keeps them in a cache), the
# build-time tools natively (in the build folder's native-tools/) and then, with mingw-w64,
# zelmot.exe (static, stripped, with its icon and version) and the test program. Arguments go to
# the cross build's `cmake --build` (--target zelmot builds the game alone).
#   ZELMOT_WERROR=ON   warnings are errors (as in CI)
set -euo pipefail
cd "$(dirname "$0")/.."
prefix="$(scripts/windows-deps.sh)"
out="${WINDOWS_BUILD_DIR:-build-windows}"
mkdir -p "$out"
native="$out/native-tools"
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DZELMOT_BENCHMARKS=OFF >/dev/null
cmake --build "$native" -j "${JOBS:-$(nproc)}" --target picture_tool font_tool string_tool icon_tool carry_record
# The test program runs under Wine, in a Wine prefix of the build folder's own, made on first use
# (also for the discovery of its tests after each build).
wine_prefix="$(cd "$out" && pwd)/wine-prefix"
if [ ! -f "$wine_prefix/system.reg" ]; then
  # Made here rather than by the first test program, whose discovery has a time limit.
  WINEPREFIX="$wine_prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1 || true
fi
emulator="env;WINEPREFIX=$wine_prefix;WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=;wine"
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" \
  -DZELMOT_WINDOWS_DEPS="$prefix" -DCMAKE_BUILD_TYPE=Release -DZELMOT_BENCHMARKS=OFF \
  -DZELMOT_WERROR="${ZELMOT_WERROR:-OFF}" -DZELMOT_NATIVE_BUILD="$(cd "$native" && pwd)" >/dev/null
cmake --build "$out" -j "${JOBS:-$(nproc)}" "$@"
