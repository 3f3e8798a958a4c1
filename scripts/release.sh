#!/usr/bin/env bash
# Builds the release artefacts of the committed HEAD into dist/ (or $DIST_DIR):
#   release.sh [all|deb|linux|web|windows]
#     deb      zelmot_VERSION_amd64.deb
#     linux    zelmot-VERSION-linux-x64.tar.gz  the portable program, its README.txt, icon and
#              desktop entry in a folder zelmot-VERSION/ (built as root: Debian 11's root)
#     web      zelmot-VERSION-web.zip       the page's folder, for any static host
#     windows  zelmot-VERSION-windows-x64.zip   zelmot.exe and README.txt
# and SHA256SUMS of the version's artefacts in that folder. Everything is built in a fresh clone
# in a temporary folder, so files not committed never reach a release, and the bytes depend on
# the commit alone: its time is SOURCE_DATE_EPOCH, build paths are mapped away, archives list
# their entries in order with fixed dates and modes. `all` builds what it can and names what it
# could not.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
what=${1:-all}
case $what in
  all) wanted=(deb linux web windows) ;;
  deb | linux | web | windows) wanted=("$what") ;;
  *)
    echo "usage: scripts/release.sh [all|deb|linux|web|windows]" >&2
    exit 2
    ;;
esac
dist=$(realpath -m -- "${DIST_DIR:-$repo/dist}")

say() { echo "release: $*" >&2; }

# The tools the releases need besides the build's own libraries (scripts/install-deps.sh gives those).
missing=()
need() {
  command -v "$1" >/dev/null 2>&1 && return 0
  [[ " ${missing[*]} " == *" $1 ("* ]] || missing+=("$1 (Debian package $2)")
}
need git git
need sha256sum coreutils
for artefact in "${wanted[@]}"; do
  case $artefact in
    deb)
      need dpkg-deb dpkg
      need dpkg-shlibdeps dpkg-dev
      need dpkg-buildflags dpkg-dev
      need strip binutils
      need gzip gzip
      ;;
    web)
      need emcc emscripten
      need zip zip
      need strip-nondeterminism strip-nondeterminism
      ;;
    windows)
      need zip zip
      need strip-nondeterminism strip-nondeterminism
      ;;
    linux)
      need debootstrap debootstrap
      need tar tar
      need gzip gzip
      ;;
  esac
done
if [ ${#missing[@]} -gt 0 ]; then
  say "missing tools:"
  printf '  %s\n' "${missing[@]}" >&2
  say "scripts/install-deps.sh release web linux installs them"
  exit 1
fi

commit=$(git -C "$repo" rev-parse HEAD)
if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
  say "building the commit ${commit:0:12}; changes not committed are left out"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/zelmot-release.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
src=$work/zelmot
git clone -q --no-checkout -- "$repo" "$src"
git -C "$src" -c advice.detachedHead=false checkout -q "$commit"
cd "$src"

SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
version=$(scripts/version.sh)
say "zelmot $version from ${commit:0:12}, dated $(date -u -d "@$SOURCE_DATE_EPOCH" +%F\ %T) UTC"
mkdir -p "$dist"
# `all` starts from an empty set, so its sums are those of one commit; a single artefact joins
# (or replaces its own in) the set already there.
if [ "$what" = all ]; then
  find "$dist" -maxdepth 1 -type f \( -name "zelmot_${version}_*.deb" -o -name "zelmot-${version}-*.zip" \
    -o -name "zelmot-${version}-*.tar.gz" \) -delete
fi
prefix_map="-ffile-prefix-map=$src=."

# The native build: the game for the package and the asset tools the page's and the Windows
# builds use.
native=build-release
native_built=0
build_native() {
  [ "$native_built" -eq 0 ] || return 0
  scripts/install-deps.sh
  local cppflags cxxflags ldflags
  cppflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS 2>/dev/null || true)
  cxxflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS 2>/dev/null || true)
  ldflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS 2>/dev/null || true)
  CXXFLAGS="$cppflags $cxxflags $prefix_map" LDFLAGS="$ldflags" cmake -S . -B "$native" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_LIBDIR=lib \
    -DZELMOT_BENCHMARKS=OFF >/dev/null
  cmake --build "$native" -j "$(nproc)" --target zelmot carry_record start_copy desktop_icons picture_tool font_tool \
    string_tool >/dev/null
  native_built=1
}

built=()
left_out=()
for artefact in "${wanted[@]}"; do
  case $artefact in
    deb)
      name=zelmot_${version}_amd64.deb
      rm -f -- "$dist/$name"
      say "building $name"
      build_native
      scripts/release-deb.sh "$native" "$dist/$name"
      ;;
    web)
      name=zelmot-$version-web.zip
      rm -f -- "$dist/$name"
      say "building $name"
      build_native
      CXXFLAGS="$prefix_map" BUILD_DIR=$native WEB_BUILD_DIR=build-release-web scripts/web-build.sh >/dev/null
      scripts/release-zip.sh build-release-web/site "$dist/$name"
      ;;
    windows)
      name=zelmot-$version-windows-x64.zip
      rm -f -- "$dist/$name"
      if [ ! -x scripts/windows-build.sh ]; then
        say "cannot build $name: this commit has no scripts/windows-build.sh (the Windows build)"
        left_out+=("$name")
        continue
      fi
      say "building $name"
      build_native  # its asset tools, as for the page
      CXXFLAGS="$prefix_map" BUILD_DIR=$native WINDOWS_BUILD_DIR=build-release-windows scripts/windows-build.sh --target zelmot >/dev/null
      mkdir -p "$work/windows"
      cp build-release-windows/zelmot.exe desktop/windows/README.txt "$work/windows/"
      scripts/release-zip.sh "$work/windows" "$dist/$name"
      ;;
    linux)
      name=zelmot-$version-linux-x64.tar.gz
      rm -f -- "$dist/$name"
      if [ ! -x scripts/linux-build.sh ]; then
        say "cannot build $name: this commit has no scripts/linux-build.sh (the portable Linux build)"
        left_out+=("$name")
        continue
      fi
      if [ "$(id -u)" -ne 0 ]; then
        say "cannot build $name: Debian 11's root is made by debootstrap, as root"
        left_out+=("$name")
        continue
      fi
      say "building $name"
      LINUX_BUILD_DIR=build-release-linux scripts/linux-build.sh --target zelmot desktop_icons >/dev/null
      folder=$work/linux/zelmot-$version
      mkdir -p "$folder"
      cp build-release-linux/zelmot.exe desktop/linux/README.txt desktop/linux/zelmot.desktop "$folder/"
      cp build-release-linux/generated/icons/256.png "$folder/zelmot.png"
      scripts/release-tar.sh "$folder" "$dist/$name"
      ;;
  esac
  built+=("$name")
done

# The sums of every artefact of this version in the folder.
(cd "$dist" && find . -maxdepth 1 -type f \( -name "zelmot_${version}_*.deb" -o -name "zelmot-${version}-*.zip" \
  -o -name "zelmot-${version}-*.tar.gz" \) -printf '%P\n' | LC_ALL=C sort | xargs -r sha256sum > SHA256SUMS)
say "built into $dist: ${built[*]:-nothing}"
(cd "$dist" && ls -l "${built[@]}" SHA256SUMS) >&2
if [ ${#left_out[@]} -gt 0 ]; then
  say "left out: ${left_out[*]}"
  [ "$what" = all ] || exit 1
fi
