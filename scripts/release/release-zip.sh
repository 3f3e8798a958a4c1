#!/usr/bin/env bash
# Packs the files of a folder into a zip that is the same bytes on every build:
#   release-zip.sh FOLDER OUT.zip
# The entries in byte order of their names, no folder entries or extra fields, each file dated
# SOURCE_DATE_EPOCH and stored with mode 0644 (0755 for a .exe).
set -euo pipefail
folder=$1
out=$(realpath -m -- "$2")
: "${SOURCE_DATE_EPOCH:?must be set: the files are dated by it}"
[ -d "$folder" ] || { echo "release-zip: no folder $folder" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zelmot-zip.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
cp -R -- "$folder/." "$work/"
find "$work" -type f -exec chmod 0644 {} +
find "$work" -type f -name '*.exe' -exec chmod 0755 {} +
find "$work" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
rm -f -- "$out"
(cd "$work" && find . -type f -printf '%P\n' | LC_ALL=C sort | TZ=UTC zip -q -X -D -9 "$out" -@)
strip-nondeterminism -t zip -T "$SOURCE_DATE_EPOCH" "$out" >/dev/null
