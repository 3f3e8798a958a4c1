#!/usr/bin/env bash
# Makes a minimal Debian root with debootstrap, once, and prints its folder:
#   debian-root.sh SUITE NAME [PACKAGE...]
# e.g. `debian-root.sh bullseye build g++`, `debian-root.sh trixie bare`. The roots are kept in
# ${ZELMOT_ROOTS:-${XDG_CACHE_HOME:-~/.cache}/zelmot/roots}, one folder per suite, name and a key
# of the packages, so that every build folder and clone on the machine shares them and a second
# run does nothing; a root of the same suite and name with another key is removed. The archive is the Debian mirror this machine's apt
# sources name. Needs root (debootstrap).
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: scripts/debian-root.sh SUITE NAME [PACKAGE...]" >&2; exit 2; }
suite=$1 name=$2
shift 2
packages=("$@")
command -v debootstrap >/dev/null 2>&1 || "$(dirname "$0")/install-deps.sh" debootstrap >&2

roots="${ZELMOT_ROOTS:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/zelmot/roots}"
mkdir -p "$roots"
roots="$(cd "$roots" && pwd)"
# The key: the packages and the way a root is made, which this number names (raise it when
# what the script does to a root changes, so that every machine makes its roots anew).
making=1
key="$( (echo "$making" && printf '%s\n' "${packages[@]}") | sha256sum | cut -c 1-12)"
root="$roots/$suite-$name-$key"
exec 9>"$root.lock"
flock 9 # two builds at once making one root: the second waits for the first
if [ -f "$root.done" ]; then
  echo "$root"
  exit 0
fi

# The Debian mirror of this machine's apt sources (deb822 or one-line form).
mirror="$(
  cat /etc/apt/sources.list.d/*.sources 2>/dev/null | sed -n 's|^URIs:[[:space:]]*\(.*/debian\)/\?$|\1|p'
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    sed -n 's|^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*/debian\)/\?[[:space:]].*|\2|p'
  true # a missing list is no error
)"
mirror="$(echo "$mirror" | head -n 1)"
[ -n "$mirror" ] || { echo "zelmot: no Debian mirror in this machine's apt sources" >&2; exit 1; }

start=$(date +%s)
rm -rf "$root" "$root.done"
include=()
[ ${#packages[@]} -eq 0 ] || include=("--include=$(IFS=,; echo "${packages[*]}")")
debootstrap --variant=minbase "${include[@]}" "$suite" "$root" "$mirror" >"$root.log" 2>&1 || {
  tail -n 20 "$root.log" >&2
  echo "zelmot: debootstrap of $suite failed (the whole log: $root.log)" >&2
  exit 1
}
# Links to absolute paths made relative, so that the root also serves a compiler as its sysroot
# (the linker opens /lib64/ld-linux-x86-64.so.2 inside it, which links to /lib/...).
find "$root" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
  ln -sfn -- "$(realpath -m --relative-to="$(dirname -- "$link")" -- "$root$(readlink -- "$link")")" "$link"
done
# Nothing of the root's package caches is needed afterwards.
rm -rf "$root/var/cache/apt/archives/"*.deb "$root/var/lib/apt/lists/"*_Packages
touch "$root.done"
for other in "$roots/$suite-$name-"*.done; do
  [ "$other" = "$root.done" ] || rm -rf -- "${other%.done}" "$other" "${other%.done}.log"
done
echo "zelmot: Debian $suite root '$name' made in $(($(date +%s) - start)) s: $root" >&2
echo "$root"
