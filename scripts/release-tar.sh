#!/usr/bin/env bash
# Packs a folder into a .tar.gz that is the same bytes on every build:
#   release-tar.sh FOLDER OUT.tar.gz
# The folder is the archive's one top folder; its entries in byte order of their names, each
# dated SOURCE_DATE_EPOCH, owned by root (0:0, no names) with mode 0644 (0755 for folders and a
# .exe), and gzip records neither name nor time.
set -euo pipefail
folder=$(realpath -- "$1")
out=$(realpath -m -- "$2")
: "${SOURCE_DATE_EPOCH:?must be set: the files are dated by it}"
[ -d "$folder" ] || { echo "release-tar: no folder $folder" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zelmot-tar.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
top=$(basename -- "$folder")
cp -R -- "$folder" "$work/$top"
find "$work/$top" -type d -exec chmod 0755 {} +
find "$work/$top" -type f -exec chmod 0644 {} +
find "$work/$top" -type f -name '*.exe' -exec chmod 0755 {} +
rm -f -- "$out"
tar -C "$work" --sort=name --format=gnu --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
  -cf - "$top" | gzip -n -9 >"$out"
