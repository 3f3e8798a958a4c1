#!/usr/bin/env bash
# Milliseconds from starting the game to its first picture in the window, under Xvfb; 5 runs,
# the median and the range; each a first start in a fresh folder, the program stripped as
# installed. PEER=/usr/games/ltris PEER_NAME=LTris starts another program after each run, on the
# same display, and reports its figures beside the game's.
#   [XVFB_DISPLAY=:N] [ROUNDS=N] bench/first_picture.sh BUILD_DIR [extra zelmot options]
set -euo pipefail
build=$(realpath "$1")
shift
probe=$(mktemp)
cc -O2 -o "$probe" "$(dirname "$0")/first_picture_probe.c" -lX11
display=${XVFB_DISPLAY:-:$((90 + RANDOM % 100))}  # XVFB_DISPLAY=:N to choose it
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null || true; rm -f "$probe"' EXIT
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# One start in a fresh folder: the milliseconds to the first picture of the window NAME.
first_picture() {
  local name=$1 dir ms pid
  shift
  dir=$(mktemp -d)
  [ "$name" = Zelmot ] && cp "$game/zelmot.exe" "$dir/"
  cd "$dir"
  read -r ms pid < <(HOME="$dir" XDG_CONFIG_HOME="$dir/config" "$probe" "$name" "$@" 2>/dev/null)
  sleep 0.5
  kill -TERM "$pid" 2>/dev/null || true
  while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
  cd - >/dev/null
  rm -rf "$dir"
  echo "$ms"
}
game=$(mktemp -d)
cp "$build/zelmot.exe" "$game/"
strip "$game/zelmot.exe"  # as installed: the first start writes the best results into the file
results=()
peer_results=()
for run in $(seq "${ROUNDS:-5}"); do
  ms=$(first_picture Zelmot ./zelmot.exe "$@")
  line="run $run: first picture after $ms ms"
  results+=("$ms")
  if [ -n "${PEER:-}" ]; then
    peer_ms=$(first_picture "$PEER_NAME" "$PEER")
    line+=", $PEER_NAME after $peer_ms ms"
    peer_results+=("$peer_ms")
  fi
  echo "$line"
done
rm -rf "$game"
range() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {printf "median %s ms, %s-%s", v[int((NR + 1) / 2)], v[1], v[NR]}'; }
echo "zelmot: $(range "${results[@]}")"
[ -n "${PEER:-}" ] && echo "$PEER_NAME: $(range "${peer_results[@]}")"
true
