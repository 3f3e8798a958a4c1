#!/usr/bin/env bash
# The headless runner's speed on bench/ten_minutes.txt (ten minutes of play), 3 runs each, the
# median; drawing only for shots, and with --every-frame (every changed frame rendered, as the
# runner did before). The state files and the last shot of the two must be identical. The
# program is stripped as `cmake --install --strip` installs it: at the end of every game it
# rewrites its own file with the best results, and the build's debugging information would
# make that file twelve times as large.
#   bench/headless_speed.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
script=$(realpath "$(dirname "$0")/ten_minutes.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for mode in lazy eager; do
  times=()
  for n in 1 2 3; do
    dir=$work/$mode$n
    mkdir "$dir"
    cp "$build/zelmot.exe" "$dir/"
    strip "$dir/zelmot.exe"
    extra=()
    [ $mode = eager ] && extra=(--every-frame)
    (cd "$dir" && /usr/bin/time -o time.txt -f %e ./zelmot.exe --headless --seed 1 --script "$script" \
       --shots . --state state.json "${extra[@]}" >/dev/null 2>&1)
    t=$(cat "$dir/time.txt")
    times+=("$t")
  done
  median=$(printf '%s\n' "${times[@]}" | sort -g | sed -n 2p)
  echo "$mode: ${times[*]} s; median $median s = $(awk -v m="$median" 'BEGIN {printf "%.0f", 600.7 / m}')x real time"
done
if cmp -s "$work/lazy1/state.json" "$work/eager1/state.json" && cmp -s "$work/lazy1/end.png" "$work/eager1/end.png"; then
  echo "state and last shot identical"
else
  echo "state or last shot DIFFER"
  exit 1
fi
