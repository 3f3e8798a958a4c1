#!/usr/bin/env bash
# Prints the project's version: the VERSION of project(zelmot ...) in the top CMakeLists.txt,
# the one place it is kept.
set -euo pipefail
cd "$(dirname "$0")/../.."
version=$(sed -n '/^project(zelmot/,/)/s/.*VERSION[[:space:]]\{1,\}\([0-9][0-9.]*\).*/\1/p' CMakeLists.txt | head -n 1)
[ -n "$version" ] || {
  echo "version: no VERSION in project(zelmot ...) of CMakeLists.txt" >&2
  exit 1
}
echo "$version"
