#!/usr/bin/env bash
# Plays seeded demonstration games headless and reports games, pieces, virtual hours and faults.
#
#   scripts/soak.sh [-n GAMES] [-j JOBS] [-b BUILD_DIR] [-H HOURS] [-s FIRST_SEED] [-t SECONDS]
#
# Each run starts a copy of zelmot.exe in a scratch folder with --seed and a script that only
# waits HOURS (default 2, at most 24) of virtual time: the credits and the menu time out, the menu starts a
# demonstration, and when that game tops out the next one starts the same way. Runs with seeds
# FIRST_SEED, FIRST_SEED+1, ... are started JOBS at a time until GAMES games have ended.
#
# A run is a fault when it does not end in order with status 0 (a crash, a sanitizer report,
# more than SECONDS of wall time: a hang), prints anything on standard error, changes its
# zelmot.exe (a stored result among others), or ends no game in HOURS (a game that never ends).
# The exit status is 1 when there was a fault.
set -uo pipefail
cd "$(dirname "$0")/.."

games=1000 jobs=2 build_dir=build hours=2 first_seed=1 wall_limit=1800
while getopts "n:j:b:H:s:t:" opt; do
  case "$opt" in
    n) games=$OPTARG ;;
    j) jobs=$OPTARG ;;
    b) build_dir=$OPTARG ;;
    H) hours=$OPTARG ;;
    s) first_seed=$OPTARG ;;
    t) wall_limit=$OPTARG ;;
    *) sed -n '2,14p' "$0" >&2; exit 2 ;;
  esac
done
for value in "$games" "$jobs" "$hours" "$first_seed" "$wall_limit"; do
  [[ "$value" =~ ^[0-9]+$ ]] || { echo "soak: numbers only: $value" >&2; exit 2; }
done
# A script's time runs at most a day.
[ "$hours" -ge 1 ] && [ "$hours" -le 24 ] || { echo "soak: HOURS from 1 to 24: $hours" >&2; exit 2; }
program="$build_dir/zelmot.exe"
[ -x "$program" ] || { echo "soak: $program not found; build first (scripts/build.sh)" >&2; exit 2; }
program=$(realpath "$program")

work=$(mktemp -d "${TMPDIR:-/tmp}/zelmot-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT
printf 'wait %d\n' "$((hours * 3600 * 1000))" >"$work/script.txt"
# The program appends its best-results record to zelmot.exe at its first start; every run starts
# from a copy that has it already, so that any change a run makes to the file is a fault.
mkdir "$work/first-start" && cp "$program" "$work/first-start/zelmot.exe"
echo "wait 10" >"$work/first-start/script.txt"
(cd "$work/first-start" && ./zelmot.exe --headless --script script.txt >/dev/null 2>&1) ||
  { echo "soak: the first start of $program failed" >&2; exit 1; }
program="$work/first-start/zelmot.exe"

# One run: prints "seed fault games pieces virtual_ms" (fault "-" when there was none).
run_one() {
  local seed=$1 dir="$work/run-$1"
  mkdir -p "$dir" && cp "$program" "$dir/zelmot.exe" && cp "$program" "$dir/original"
  (cd "$dir" && timeout -s KILL "$wall_limit" ./zelmot.exe --headless --seed "$seed" --script ../script.txt \
     --state state.json >stdout.txt 2>stderr.txt)
  local status=$? fault=-
  number() { sed -n "s/.*\"$1\": \([0-9]*\).*/\1/p" "$dir/state.json" 2>/dev/null | head -1; }
  local ended games pieces ms
  ended=$(sed -n 's/.*"ended": "\([^"]*\)".*/\1/p' "$dir/state.json" 2>/dev/null)
  games=$(number games_ended) pieces=$(number pieces_of_ended_games) ms=$(number virtual_time_ms)
  if [ "$status" -eq 137 ]; then fault="hang:no-end-in-${wall_limit}s"
  elif [ "$status" -ne 0 ]; then fault="exit-status-$status"
  elif [ -s "$dir/stderr.txt" ]; then fault="stderr:$(head -c 200 "$dir/stderr.txt" | tr '\n ' '|_')"
  elif [ "$ended" != "host asked to end" ]; then fault="ended:${ended:-no-state}"
  elif ! cmp -s "$dir/zelmot.exe" "$dir/original"; then fault="zelmot.exe-changed"
  elif [ "${games:-0}" -eq 0 ]; then fault="no-game-ended-in-${hours}h"
  fi
  [ "$fault" = - ] && rm -rf "$dir"
  echo "$seed $fault ${games:-0} ${pieces:-0} ${ms:-0}"
}
export -f run_one
export work program wall_limit hours

# Runs are started in batches of JOBS until enough games have ended.
results="$work/results.txt"
: >"$results"
seed=$first_seed
ended_games=0
while [ "$ended_games" -lt "$games" ]; do
  seq "$seed" $((seed + jobs - 1)) | xargs -P "$jobs" -I{} bash -c 'run_one {}' >>"$results"
  seed=$((seed + jobs))
  ended_games=$(awk '{ g += $3 } END { print g + 0 }' "$results")
  awk -v want="$games" '{ g += $3; p += $4; ms += $5; if ($2 != "-") f++ }
       END { printf "soak: %d of %d games, %d pieces, %.1f virtual hours, %d faults\r", g, want, p, ms / 3.6e6, f }' \
      "$results" >&2
done
echo >&2

awk '$2 != "-" { print "fault: seed " $1 ": " $2 }' "$results"
awk -v first="$first_seed" -v last=$((seed - 1)) \
    '{ g += $3; p += $4; ms += $5; if ($2 != "-") f++ }
     END { printf "games %d, pieces %d, virtual hours %.1f, faults %d (seeds %d-%d, %d runs)\n", g, p, ms / 3.6e6, f, first, last, NR;
           exit f > 0 }' "$results"
