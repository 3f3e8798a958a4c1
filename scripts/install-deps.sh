#!/usr/bin/env bash
# Installs what building zelmot needs on Debian or Ubuntu, if it is missing: as root with apt-get,
# otherwise through sudo; without either it prints the command to run.
#   install-deps.sh              the native game, its tests and tools
#   install-deps.sh web          also the browser build and its tests: Emscripten, Chromium, Node.js, npm
#   install-deps.sh release      also what scripts/release.sh and scripts/package-test.sh use
#   install-deps.sh windows      also the Windows cross-build and its tests: mingw-w64, its zlib,
#                                the tools that fetch and unpack Debian's sources of SDL2 and libpng
#                                (scripts/windows-deps.sh), and for its tests Wine, Xvfb, xdotool
#                                and ImageMagick
#   install-deps.sh linux        also the portable Linux build and its tests: debootstrap for its
#                                Debian roots, the tools that fetch Debian's sources, and for its
#                                window test Xvfb, xdotool and ImageMagick
#   install-deps.sh PACKAGE...   also these packages (scripts/fuzz.sh adds clang and its libFuzzer)
set -euo pipefail

packages=(g++ cmake make pkg-config libsdl2-dev zlib1g-dev libpng-dev libgtest-dev libbenchmark-dev appstream)
for arg in "$@"; do
  if [ "$arg" = web ]; then
    packages+=(emscripten chromium python3 nodejs)
    command -v npm >/dev/null 2>&1 || packages+=(npm)
  elif [ "$arg" = release ]; then
    packages+=(git dpkg-dev binutils zip strip-nondeterminism lintian)
  elif [ "$arg" = windows ]; then
    packages+=(g++-mingw-w64-x86-64-posix mingw-w64 libz-mingw-w64-dev dpkg-dev python3 wine wine64 xvfb xdotool
      x11-utils imagemagick)
  elif [ "$arg" = linux ]; then
    # libexpat1 and libxml2: the Debian 11 root's wayland-scanner runs on this machine.
    packages+=(debootstrap dpkg-dev python3 libexpat1 libxml2 xvfb xdotool x11-utils imagemagick)
  else
    packages+=("$arg")
  fi
done
# Without dpkg and apt (another distribution) nothing is installed: what the build itself finds
# is checked, and the Debian names of anything missing are printed for the system's own tools.
if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  absent=()
  for p in "${packages[@]}"; do
    case "$p" in
      g++) command -v c++ >/dev/null 2>&1 ;;
      libsdl2-dev) pkg-config --exists sdl2 2>/dev/null ;;
      zlib1g-dev) pkg-config --exists zlib 2>/dev/null ;;
      libpng-dev) pkg-config --exists libpng 2>/dev/null ;;
      libgtest-dev) pkg-config --exists gtest 2>/dev/null ;;
      libbenchmark-dev) pkg-config --exists benchmark 2>/dev/null ;;
      appstream) command -v appstreamcli >/dev/null 2>&1 ;;
      emscripten) command -v emcc >/dev/null 2>&1 ;;
      xvfb) command -v Xvfb >/dev/null 2>&1 ;;
      *) command -v "$p" >/dev/null 2>&1 ;;
    esac || absent+=("$p")
  done
  [ ${#absent[@]} -eq 0 ] && exit 0
  echo "zelmot: this system has no apt-get; install what these Debian packages give: ${absent[*]}" >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "zelmot: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
else
  echo "zelmot: please run as root:  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
