#!/usr/bin/env bash
# Key to changed pixels in the window, under Xvfb: a game in play gets 40 presses of Left and
# Right, and the window host reports (ZELMOT_PRESENT_STATS=1) the time from each key's arrival
# to the next picture handed to the X server (SDL waits for the server to take it).
#   bench/key_latency.sh BUILD_DIR [zelmot options]
set -euo pipefail
build=$(realpath "$1")
shift
source "$(dirname "$0")/../scripts/platform/private-display.sh"
trap stop_private_display EXIT
start_private_display  # XVFB_DISPLAY=:N to choose it
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} ZELMOT_PRESENT_STATS=1
dir=$(mktemp -d)
cp "$build/zelmot.exe" "$dir/"
(cd "$dir" && XDG_CONFIG_HOME="$dir/config" exec ./zelmot.exe "$@" >/dev/null 2>"$dir/err.txt") &
pid=$!
sleep 2
win=$(xdotool search --sync --name Zelmot | head -1)
for _ in 1 2 3; do xdotool key --window "$win" Return; sleep 1.5; done   # opening, credits, play
for i in $(seq 20); do
  xdotool key --window "$win" Left; sleep 0.3
  xdotool key --window "$win" Right; sleep 0.3
done
kill -TERM $pid
wait $pid || true
grep "key to picture" "$dir/err.txt"
rm -rf "$dir"
