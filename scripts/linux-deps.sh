#!/usr/bin/env bash
# Builds the static SDL2 and libpng of the portable Linux program once, from the same Debian
# source packages as the Windows build (scripts/deps-common.sh), with Debian 11's compilers and
# C library: a Debian 11 root made by scripts/debian-root.sh. SDL loads its X11, Wayland, ALSA,
# PulseAudio, udev and D-Bus libraries at run time, when they are there, so the root holds their
# headers only. The libraries are kept in
#   ${ZELMOT_LINUX_DEPS:-${XDG_CACHE_HOME:-~/.cache}/zelmot/linux-x64}/prefix-KEY
# (KEY changes with this script, its helpers and the toolchain file), shared by every build
# folder and clone on the machine. Prints two lines: the root, then the libraries' folder.
# Needs root (debootstrap).
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"
scripts/install-deps.sh linux >&2

# Debian 11: glibc 2.31 and GCC 10. The headers of the libraries SDL loads at run time, with the
# sonames CMake reads off them, and the root's own wayland-scanner, whose code suits its headers
# (the build machine's newer one calls functions that Wayland 1.18 has not). PipeWire's (0.3.19) is older than SDL asks for (0.3.20), and
# PipeWire desktops are reached through their PulseAudio server.
root="$(scripts/debian-root.sh bullseye build g++ libc6-dev linux-libc-dev zlib1g-dev \
  libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxi-dev libxss-dev libxfixes-dev libxinerama-dev \
  libxxf86vm-dev libxkbcommon-dev libwayland-dev wayland-protocols libegl-dev libgl-dev libgles-dev \
  libasound2-dev libpulse-dev libudev-dev libdbus-1-dev libdrm-dev libgbm-dev)"

cache="${ZELMOT_LINUX_DEPS:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/zelmot/linux-x64}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
toolchain="$repo/cmake/linux-portable.cmake"
key="$( (cat scripts/linux-deps.sh scripts/deps-common.sh "$toolchain" && echo "$root") | sha256sum | cut -c 1-12)"
prefix="$cache/prefix-$key"
exec 9>"$cache/.lock"
flock 9 # two builds at once share one cache: the second waits for the first
source "$repo/scripts/deps-common.sh"

# pkg-config reads the root's .pc files, and the paths it gives lie inside the root.
export PKG_CONFIG_SYSROOT_DIR="$root"
export PKG_CONFIG_LIBDIR="$root/usr/lib/x86_64-linux-gnu/pkgconfig:$root/usr/share/pkgconfig"
start=$(date +%s)
unpack_source libsdl2
unpack_source libpng1.6
build_library libsdl2 -DZELMOT_LINUX_ROOT="$root" -DZELMOT_LINUX_DEPS="$prefix" \
  -DWAYLAND_SCANNER="$root/usr/bin/wayland-scanner" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_STATIC_PIC=ON -DSDL_IBUS=OFF -DSDL_PIPEWIRE=OFF \
  -DSDL_JACK=OFF -DSDL_ESD=OFF -DSDL_ARTS=OFF -DSDL_NAS=OFF -DSDL_SNDIO=OFF -DSDL_LIBSAMPLERATE=OFF \
  -DSDL_X11_SHARED=ON -DSDL_WAYLAND_SHARED=ON -DSDL_ALSA_SHARED=ON -DSDL_PULSEAUDIO_SHARED=ON -DSDL_KMSDRM_SHARED=ON
build_library libpng1.6 -DZELMOT_LINUX_ROOT="$root" -DZELMOT_LINUX_DEPS="$prefix" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON
echo "zelmot: portable Linux libraries ready in $prefix ($(($(date +%s) - start)) s)" >&2
echo "$root"
echo "$prefix"
