#!/usr/bin/env bash
# Milliseconds from starting the game to its first picture in the window, under Xvfb; 5 runs
# and the median; each a first start in a fresh folder, the program stripped as installed.
#   [XVFB_DISPLAY=:N] bench/first_picture.sh BUILD_DIR [extra zelmot options]
set -euo pipefail
build=$(realpath "$1")
shift
probe=$(mktemp)
cc -O2 -o "$probe" "$(dirname "$0")/first_picture_probe.c" -lX11
display=${XVFB_DISPLAY:-:$((90 + RANDOM % 100))}  # XVFB_DISPLAY=:N to choose it
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null || true; rm -f "$probe"' EXIT
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
results=()
for run in 1 2 3 4 5; do
  dir=$(mktemp -d)
  cp "$build/zelmot.exe" "$dir/"
  strip "$dir/zelmot.exe"  # as installed: the first start writes the best results into the file
  cd "$dir"
  read -r ms pid < <(XDG_CONFIG_HOME="$dir/config" "$probe" Zelmot ./zelmot.exe "$@" 2>/dev/null)
  sleep 0.5
  kill -TERM "$pid" 2>/dev/null || true
  while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
  cd - >/dev/null
  rm -rf "$dir"
  echo "run $run: first picture after $ms ms"
  results+=("$ms")
done
echo "median $(printf '%s\n' "${results[@]}" | sort -g | sed -n 3p) ms"
