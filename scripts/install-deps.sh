#!/usr/bin/env bash
# Installs what building zelmot needs on Debian or Ubuntu, if it is missing: as root with apt-get,
# otherwise through sudo; without either it prints the command to run.
#   install-deps.sh              the native game, its tests and tools
#   install-deps.sh web          also the browser build and its tests: Emscripten, Chromium, Node.js, npm
#   install-deps.sh PACKAGE...   also these packages (scripts/fuzz.sh adds clang and its libFuzzer)
set -euo pipefail

packages=(g++ cmake make pkg-config libsdl2-dev zlib1g-dev libpng-dev libgtest-dev libbenchmark-dev appstream)
for arg in "$@"; do
  if [ "$arg" = web ]; then
    packages+=(emscripten chromium python3 nodejs)
    command -v npm >/dev/null 2>&1 || packages+=(npm)
  else
    packages+=("$arg")
  fi
done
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
