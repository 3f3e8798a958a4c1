#!/usr/bin/env bash
# The Windows save under kills, in Wine. N kills aimed just before and just after the save's
# commit point (the test program's step hook ends the process there, as Task Manager would), and
# N SIGKILLs at random moments of a run of saves; each in a fresh folder with the built game.
# Counts the kills after which the folder held no zelmot.exe, and how many of those a start of
# the game by another name put back; and, of the random kills, how many fell inside a save (a
# temporary or an old file left beside zelmot.exe).
#   bench/windows_kill_storm.sh [N]    (default 500; after scripts/windows-build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
win="$(cd "${WINDOWS_BUILD_DIR:-build-windows}" && pwd)"
tests="$win/tests/zelmot_tests.exe"
n="${1:-500}"
export WINEPREFIX="$win/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dir="$work/folder"
wineserver -p 30 || true  # one server for all the runs (or the one already there)

# The steps' numbers in records/program_file.h: `rename` (the commit point follows it) and
# `sync_dir` (the first after it).
before_commit=7 after_commit=8
missing=0 put_back=0 inside=0

fresh() {
  rm -rf "$dir"
  mkdir "$dir"
  cp "$win/zelmot.exe" "$dir/"
}
look() {
  compgen -G "$dir/zelmot.exe.[ot][lm][dp]-*" >/dev/null && inside=$((inside + 1))
  [ -f "$dir/zelmot.exe" ] && return
  missing=$((missing + 1))
  cp "$win/zelmot.exe" "$dir/another.exe"
  printf 'wait 100\n' >"$dir/script.txt"
  (cd "$dir" && wine another.exe --headless --script script.txt >/dev/null 2>&1) || true
  if [ -f "$dir/zelmot.exe" ]; then put_back=$((put_back + 1)); fi
}

for ((i = 0; i < n; i++)); do
  fresh
  step=$((i % 2 == 0 ? before_commit : after_commit))
  (cd "$dir" && ZELMOT_CHILD="kill $step" wine "$tests" --gtest_filter='ProgramFileChild.*' >/dev/null 2>&1) || true
  look
done
echo "aimed kills: $n, folders without zelmot.exe: $missing (put back by a start by another name: $put_back)"

missing=0 put_back=0 inside=0
for ((i = 0; i < n; i++)); do
  fresh
  # Wine takes some 0.3 s to start the program; its saves follow one another after that.
  ms=$((300 + RANDOM % 1000))
  delay="$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
  (cd "$dir" && ZELMOT_CHILD=storm timeout -s KILL "$delay" wine "$tests" --gtest_filter='ProgramFileChild.*' \
    >/dev/null 2>&1) 2>/dev/null || true
  look
done
echo "random kills: $n, inside a save: $inside, folders without zelmot.exe: $missing (put back: $put_back)"
wineserver -k || true
