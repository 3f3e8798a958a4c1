# Sourced by the scripts that build static libraries for a target (windows-deps.sh,
# linux-deps.sh): Debian's source packages, unpacked once into a folder that every target, build
# folder and clone on the machine shares,
#   sources=${ZELMOT_SOURCES:-${XDG_CACHE_HOME:-~/.cache}/zelmot/sources}
# and the build of one CMake project with the caller's $toolchain into the caller's $prefix,
# in $cache/build. The caller holds its own cache's lock.
sources="${ZELMOT_SOURCES:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/zelmot/sources}"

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
open(sys.argv[1], 'w').write('# Written by zelmot scripts/deps-common.sh: source packages beside the binary ones.\n\n'
                             + '\n\n'.join(stanzas) + '\n')
PY
  apt-get update >&2
}

# Unpacks a source package into $sources/NAME (once), under the sources' own lock.
unpack_source() {
  local name=$1
  mkdir -p "$sources"
  (
    flock 8
    if [ ! -f "$sources/$name.done" ]; then
      ensure_source_entries
      rm -rf "$sources/$name" "$sources/$name.download"
      mkdir -p "$sources/$name.download"
      (cd "$sources/$name.download" && apt-get source -q "$name" >&2)
      dir="$(find "$sources/$name.download" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
      mv "$dir" "$sources/$name"
      rm -rf "$sources/$name.download"
      touch "$sources/$name.done"
    fi
  ) 8>"$sources/.lock"
}

# Configures, builds and installs one CMake project into $prefix (once).
build_library() {
  local name=$1 && shift
  [ -f "$prefix/.$name.done" ] && return 0
  local src="${ZELMOT_DEPS_SOURCE:-$sources/$name}" build="$cache/build/$name"
  rm -rf "$build"
  # No build path in the objects, so the libraries are the same wherever the cache is.
  local flags="-O2 -ffile-prefix-map=$src=. -ffile-prefix-map=$build=."
  cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$flags -DNDEBUG" -DCMAKE_INSTALL_PREFIX="$prefix" \
    "$@" >&2
  cmake --build "$build" -j "$(nproc)" >&2
  cmake --install "$build" >&2
  touch "$prefix/.$name.done"
}
