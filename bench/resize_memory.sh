#!/usr/bin/env bash
# Resident memory of the game in a window under Xvfb before, during and after a huge resize
# (8000 x 6000, or RESIZE_TO="W H", then back to 933 x 700).
#   [RESIZE_TO="16000 16000"] [XVFB_DISPLAY=:N] bench/resize_memory.sh BUILD_DIR [zelmot options]
set -euo pipefail
build=$(realpath "$1")
shift
read -r big_w big_h <<<"${RESIZE_TO:-8000 6000}"
source "$(dirname "$0")/../scripts/platform/private-display.sh"
trap stop_private_display EXIT
start_private_display  # XVFB_DISPLAY=:N to choose it
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
dir=$(mktemp -d)
cp "$build/zelmot.exe" "$dir/"
(cd "$dir" && XDG_CONFIG_HOME="$dir/config" exec ./zelmot.exe "$@" >/dev/null 2>&1) &
pid=$!
rss() { echo "$1: $(( $(awk '/^VmRSS:/ {print $2}' /proc/$pid/status) / 1024 )) MB resident"; }
sleep 2
win=$(xdotool search --sync --name Zelmot | head -1)
rss "at 933x700"
xdotool windowsize "$win" "$big_w" "$big_h"
sleep 2
rss "at ${big_w}x${big_h}"
xdotool windowsize "$win" 933 700
sleep 2
rss "back at 933x700"
kill -TERM $pid
wait $pid || true
rm -rf "$dir"
