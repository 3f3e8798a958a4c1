#!/usr/bin/env bash
# Builds the release of HEAD a second time, from another clone in a folder of another depth, and
# compares its SHA256SUMS with those of a first build:
#   reproducible-check.sh [all|deb|linux|web|windows] [FIRST_DIST]
# FIRST_DIST (default dist/) holds the first build's artefacts; without a SHA256SUMS there it is
# built first. A difference names the artefacts whose bytes differ.
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}
first=$(realpath -m -- "${2:-dist}")
if [ ! -f "$first/SHA256SUMS" ]; then
  DIST_DIR=$first scripts/release.sh "$what"
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zelmot-reproducible.XXXXXX")
trap 'rm -rf -- "$scratch"' EXIT
mkdir -p "$scratch/a/second/build/folder"
TMPDIR=$scratch/a/second/build/folder DIST_DIR=$scratch/dist scripts/release.sh "$what"

# Only the artefacts the second build made are compared.
second_sums=$scratch/dist/SHA256SUMS
[ -s "$second_sums" ] || {
  echo "reproducible-check: the second build made nothing" >&2
  exit 1
}
differ=()
while read -r sum name; do
  grep -qxF "$sum  $name" "$first/SHA256SUMS" || differ+=("$name")
done <"$second_sums"
echo "reproducible-check: second build:"
sed 's/^/  /' "$second_sums"
if [ ${#differ[@]} -gt 0 ]; then
  echo "reproducible-check: FAILED: not the same bytes: ${differ[*]} (diffoscope shows where)" >&2
  exit 1
fi
echo "reproducible-check: passed: the same bytes from two builds in two folders"
