#!/usr/bin/env bash
# The speaker's first change after the audio device has slept: from its call to its first edge
# in the sound stream (SDL's disk driver, whose stream is a file; a real device adds its own
# buffer on top).   bench/audio_wake.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
src=$(realpath "$(dirname "$0")/..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -I"$src" -I"$build/generated" $(pkg-config --cflags sdl2) -o "$work/wake_probe" \
  "$src/bench/audio_wake/wake_probe.cpp" "$src/hosts/host_sdl_audio.cpp" "$src/hosts/os/system_posix.cpp" "$build/libzelmot_hosts.a" "$build/libzelmot_machine.a" \
  "$build/hosts/png/libpng_io.a" \
  $(pkg-config --libs sdl2 libpng) -ldl
cd "$work"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/stream.raw" ./wake_probe "$work/stream.raw" 2>/dev/null
