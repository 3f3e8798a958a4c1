#!/usr/bin/env bash
# Builds the portable Linux program into ${LINUX_BUILD_DIR:-build-linux}: the static libraries
# once (scripts/linux-deps.sh keeps them and Debian 11's root in a cache), then zelmot.exe with
# that root's GCC 10 and glibc 2.31, libstdc++ and libgcc linked in. Arguments go to
# `cmake --build` (the default builds zelmot alone). Needs root (debootstrap).
#   ZELMOT_WERROR=ON   warnings are errors (as in CI)
set -euo pipefail
cd "$(dirname "$0")/.."
{
  read -r root
  read -r prefix
} < <(scripts/linux-deps.sh)
out="${LINUX_BUILD_DIR:-build-linux}"
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/linux-portable.cmake" \
  -DZELMOT_LINUX_ROOT="$root" -DZELMOT_LINUX_DEPS="$prefix" -DCMAKE_BUILD_TYPE=Release \
  -DZELMOT_BENCHMARKS=OFF -DZELMOT_TESTS=OFF -DZELMOT_WERROR="${ZELMOT_WERROR:-OFF}" >/dev/null
[ $# -gt 0 ] || set -- --target zelmot
cmake --build "$out" -j "${JOBS:-$(nproc)}" "$@"
