#!/usr/bin/env bash
# The README's way to install, from a build made as scripts/play.sh makes it: play.sh builds a
# fresh folder and runs the game headless there, the README's `cmake --install` line puts it
# into a scratch prefix, and the installed launcher answers and plays for a fresh user.
# JOBS=N as for scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "install-test: $*" >&2
  exit 1
}
printf 'wait 500\n' > "$scratch/quit.txt"
BUILD_DIR="$scratch/build" scripts/play.sh --headless --script "$scratch/quit.txt" > "$scratch/play.log" 2>&1 ||
  { cat "$scratch/play.log" >&2; fail "scripts/play.sh failed"; }

# The README's line, its build folder and prefix replaced by the scratch ones.
line="$(grep -m1 '^cmake --install build ' README.md | sed 's/ *#.*//')" || fail "no install line in README.md"
read -r -a words <<< "$line"
for i in "${!words[@]}"; do
  case "${words[$i]}" in
    build) words[$i]="$scratch/build" ;;
    "~/.local") words[$i]="$scratch/prefix" ;;
  esac
done
"${words[@]}" > "$scratch/install.log" 2>&1 || { cat "$scratch/install.log" >&2; fail "${words[*]} failed"; }

export HOME="$scratch/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"
version="$("$scratch/prefix/bin/zelmot" --version)" || fail "the installed zelmot --version failed"
[ "$version" = "zelmot $(scripts/version.sh)" ] || fail "the installed zelmot --version says '$version'"
"$scratch/prefix/bin/zelmot" --headless --script "$scratch/quit.txt" > "$scratch/run.log" 2>&1 ||
  { cat "$scratch/run.log" >&2; fail "the installed zelmot did not play"; }
[ -f "$HOME/.local/share/zelmot/zelmot.exe" ] || fail "no copy of the game was made for the user"
echo "install-test: installed from a scripts/play.sh build and played"
