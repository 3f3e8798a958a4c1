#!/usr/bin/env bash
# Builds the static SDL2 and libpng for 64-bit Windows from Debian's own source packages, and
# GoogleTest from the sources Debian's libgtest-dev ships in /usr/src/googletest, once:
# the unpacked sources and the installed libraries are kept in a cache folder,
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
# The libraries are built anew when this script or the toolchain file changes.
key="$(cat "$0" "$toolchain" | sha256sum | cut -c 1-12)"
prefix="$cache/prefix-$key"
exec 9>"$cache/.lock"
flock 9  # two builds at once share one cache: the second waits for the first

# Debian's source packages, when the machine lists only binary ones: the same archives with
# deb-src, derived from the apt source list that is there.
ensure_source_entries() {
  apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:' && return 0
  local list=/etc/apt/sources.list.d/zelmot-sources.sources
  python3 - "$list" <<'PY'
import glob, os, re, sys
stanzas = []
for path in sorted(glob.glob('/etc/apt/sources.list.d/*.sources')):
    if os.path.abspath(path) == os.path.abspath(sys.argv[1]):
        continue
    for block in re.split(r'\n\s*\n', open(path).read()):
        lines = [l for l in block.splitlines() if l.strip() and not l.lstrip().startswith('#')]
        fields = dict(l.split(':', 1) for l in lines if ':' in l and not l[0].isspace())
        if 'deb' in fields.get('Types', '').split() and fields.get('Enabled', 'yes').strip() != 'no':
            stanzas.append('\n'.join('Types: deb-src' if l.startswith('Types:') else l for l in lines))
for path in ['/etc/apt/sources.list'] + sorted(glob.glob('/etc/apt/sources.list.d/*.list')):
    if os.path.exists(path):
        for line in open(path):
            m = re.match(r'\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.+)', line)
            if m:
                opts = (m.group(1) or '').strip()[1:-1].split()
                signed = [o.split('=', 1)[1] for o in opts if o.startswith('signed-by=')]
                stanza = f'Types: deb-src\nURIs: {m.group(2)}\nSuites: {m.group(3)}\nComponents: {m.group(4).strip()}'
                stanzas.append(stanza + (f'\nSigned-By: {signed[0]}' if signed else ''))
if not stanzas:
    sys.exit('zelmot: no apt source to derive source entries from')
open(sys.argv[1], 'w').write('# Written by zelmot scripts/windows-deps.sh: source packages beside the binary ones.\n\n'
                             + '\n\n'.join(stanzas) + '\n')
PY
  apt-get update >&2
}

# Unpacks a source package into $cache/src/NAME (once).
unpack_source() {
  local name=$1
  if [ ! -f "$cache/src/$name.done" ]; then
    ensure_source_entries
    rm -rf "$cache/src/$name" "$cache/src/$name.download"
    mkdir -p "$cache/src/$name.download"
    (cd "$cache/src/$name.download" && apt-get source -q "$name" >&2)
    local dir
    dir="$(find "$cache/src/$name.download" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
    mv "$dir" "$cache/src/$name"
    rm -rf "$cache/src/$name.download"
    touch "$cache/src/$name.done"
  fi
}

# Configures, builds and installs one CMake project into $prefix (once).
build_library() {
  local name=$1 && shift
  [ -f "$prefix/.$name.done" ] && return 0
  local src="${ZELMOT_DEPS_SOURCE:-$cache/src/$name}" build="$cache/build/$name"
  rm -rf "$build"
  # No build path in the objects, so the libraries are the same wherever the cache is.
  local flags="-O2 -ffile-prefix-map=$src=. -ffile-prefix-map=$build=."
  cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$flags -DNDEBUG" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DZELMOT_WINDOWS_DEPS="$prefix" "$@" >&2
  cmake --build "$build" -j "$(nproc)" >&2
  cmake --install "$build" >&2
  touch "$prefix/.$name.done"
}

start=$(date +%s)
unpack_source libsdl2
unpack_source libpng1.6
build_library libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_STATIC_PIC=OFF
build_library libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DSKIP_INSTALL_PROGRAMS=ON
ZELMOT_DEPS_SOURCE=/usr/src/googletest build_library googletest -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF
echo "zelmot: Windows libraries ready in $prefix ($(($(date +%s) - start)) s)" >&2
echo "$prefix"
