#!/usr/bin/env bash
# The Windows save under kills, in Wine, each in a fresh folder:
#   aimed:  N kills just before and just after the save's commit point (the test program's step
#           hook ends the process there, as Task Manager would);
#   random: N SIGKILLs at random moments of a run of saves into the folder's zelmot.exe (the
#           built game, not running);
#   itself: the same, the saving program being the folder's zelmot.exe itself (the test program
#           copied there), as when the game stores its results.
# Counts the kills after which the folder held no zelmot.exe, how many of those a start of the
# game by another name put back, and how many kills fell inside a save (its temporary file left
# beside zelmot.exe).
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
wineserver -p 30 || true # one server for all the runs (or the one already there)

# The steps' numbers in records/program_file.h: `rename` (the commit point follows it) and
# `sync_dir` (the first after it).
before_commit=7 after_commit=8

# A fresh folder whose zelmot.exe is a copy of $1.
fresh() {
  rm -rf "$dir"
  mkdir "$dir"
  cp "$1" "$dir/zelmot.exe"
}
# Runs the saving child `$1` for at most `$2` seconds, killed then, from program `$3`.
child() {
  (cd "$dir" && ZELMOT_CHILD="$1" timeout -s KILL "$2" wine "$3" --gtest_filter='ProgramFileChild.*' \
    >/dev/null 2>&1) 2>/dev/null || true
}
look() {
  compgen -G "$dir/zelmot.exe.tmp-*" >/dev/null && inside=$((inside + 1))
  [ -f "$dir/zelmot.exe" ] && return
  missing=$((missing + 1))
  cp "$win/zelmot.exe" "$dir/another.exe"
  printf 'wait 100\n' >"$dir/script.txt"
  (cd "$dir" && wine another.exe --headless --script script.txt >/dev/null 2>&1) || true
  if [ -f "$dir/zelmot.exe" ]; then put_back=$((put_back + 1)); fi
}
# A random time to the kill: Wine takes some 0.3 s to start the program, then saves follow.
random_delay() {
  local ms=$((300 + RANDOM % 1000))
  printf '%d.%03d' $((ms / 1000)) $((ms % 1000))
}
report() {
  echo "$1: $n kills, inside a save: $inside, folders without zelmot.exe: $missing (put back by a start by another name: $put_back)"
}

# N kills, `$3` (aimed or random), of `$2` saving into folders whose zelmot.exe is `$1`.
storm() {
  missing=0 put_back=0 inside=0
  for ((i = 0; i < n; i++)); do
    fresh "$1"
    if [ "$3" = aimed ]; then
      child "kill $((i % 2 == 0 ? before_commit : after_commit))" 60 "$2"
    else
      child storm "$(random_delay)" "$2"
    fi
    look
  done
}

storm "$win/zelmot.exe" "$tests" aimed
report aimed
storm "$win/zelmot.exe" "$tests" random
report random
storm "$tests" zelmot.exe random
report itself
wineserver -k || true
