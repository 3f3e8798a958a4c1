#!/usr/bin/env bash
# The sleeping audio device on a real sound server: a private PulseAudio (Debian's pulseaudio)
# with a null sink, on which bench/audio_wake/server_probe.cpp plays tones through the window's
# audio code, on a device kept open and on one woken from its sleep, while it records the sink's
# monitor with each block's time at the server. Prints each kind's delay from the call to the
# first sample at the server, the loudest sample where no tone plays (a click at a close or an
# open) and the CPU of an idle open device against a closed one.
#   bench/audio_wake_server.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
src=$(realpath "$(dirname "$0")/..")
"$src/scripts/install-deps.sh" pulseaudio pulseaudio-utils libpulse-dev
work=$(mktemp -d)
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -I"$src" -I"$build/generated" $(pkg-config --cflags sdl2 libpulse-simple) -o "$work/server_probe" \
  "$src/bench/audio_wake/server_probe.cpp" "$src/hosts/host_sdl_audio.cpp" "$src/hosts/os/system_posix.cpp" "$build/libzelmot_hosts.a" "$build/libzelmot_machine.a" \
  "$build/hosts/png/libpng_io.a" \
  $(pkg-config --libs sdl2 libpulse-simple libpng) -ldl

# The server of this run alone: its own runtime folder, socket and home, no session bus.
mkdir -p "$work/run"
export HOME="$work" PULSE_RUNTIME_PATH="$work/run" XDG_RUNTIME_DIR="$work/run" PULSE_SERVER="unix:$work/native"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=file:"$work/server.log" \
  -L "module-null-sink sink_name=zelmot_null rate=48000 channels=1" \
  -L "module-native-protocol-unix socket=$work/native auth-anonymous=1" &
server=$!
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink zelmot_null
SDL_AUDIODRIVER=pulseaudio "$work/server_probe" "$server"
