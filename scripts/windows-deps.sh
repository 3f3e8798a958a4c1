#!/usr/bin/env bash
# Builds the static SDL2 and libpng for 64-bit Windows from Debian's own source packages, and
# GoogleTest from the sources Debian's libgtest-dev ships in /usr/src/googletest, once:
# the sources are unpacked once for every target (scripts/deps-common.sh), and the installed
# libraries are kept in a cache folder,
#   ${ZELMOT_WINDOWS_DEPS:-${XDG_CACHE_HOME:-~/.cache}/zelmot/windows-x64}
# shared by every build folder and clone of the project on this machine, and a second run finds
# them there and does nothing. Prints the folder the libraries were installed into.
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"
scripts/install-deps.sh windows >&2

cache="${ZELMOT_WINDOWS_DEPS:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/zelmot/windows-x64}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
toolchain="$repo/cmake/mingw-w64-x86_64.cmake"
# The libraries are built anew when this script, its helpers or the toolchain file changes.
key="$(cat "$0" scripts/deps-common.sh "$toolchain" | sha256sum | cut -c 1-12)"
prefix="$cache/prefix-$key"
exec 9>"$cache/.lock"
flock 9  # two builds at once share one cache: the second waits for the first

source "$repo/scripts/deps-common.sh"

start=$(date +%s)
unpack_source libsdl2
unpack_source libpng1.6
build_library libsdl2 -DZELMOT_WINDOWS_DEPS="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_STATIC_PIC=OFF
build_library libpng1.6 -DZELMOT_WINDOWS_DEPS="$prefix" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DSKIP_INSTALL_PROGRAMS=ON
ZELMOT_DEPS_SOURCE=/usr/src/googletest build_library googletest -DZELMOT_WINDOWS_DEPS="$prefix" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF
echo "zelmot: Windows libraries ready in $prefix ($(($(date +%s) - start)) s)" >&2
echo "$prefix"
