#!/usr/bin/env bash
# CPU share, threads and resident memory of the game in a window under Xvfb (no GPU):
# utime + stime of all its threads from /proc/PID/stat over 18 s, 3 runs, the median.
#
#   bench/window_cpu.sh BUILD_DIR menu|play|minimised [extra zelmot options]
#
# menu: the main menu, reached with MENU_KEYS presses of Enter (2: past the opening and the
# credits); play: a game started from the menu with one more (pieces fall on their own);
# minimised: the menu with the window minimised (unmapped: Xvfb has no window manager).
set -euo pipefail
build=$(realpath "$1")
state=$2
shift 2
seconds=${SECONDS_PER_RUN:-18}
display=${XVFB_DISPLAY:-:$((90 + RANDOM % 100))}  # XVFB_DISPLAY=:N to choose it
hz=$(getconf CLK_TCK)

Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

results=()
for run in 1 2 3; do
  dir=$(mktemp -d)
  cp "$build/zelmot.exe" "$dir/"
  (cd "$dir" && XDG_CONFIG_HOME="$dir/config" exec ./zelmot.exe "$@" >/dev/null 2>&1) &
  pid=$!
  sleep 2
  win=$(xdotool search --sync --name Zelmot | head -1)
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  for _ in $(seq "${MENU_KEYS:-2}"); do
    xdotool key --window "$win" Return
    sleep 1.5
  done
  case $state in
    play) xdotool key --window "$win" Return; sleep 1 ;;
    minimised) xdotool windowminimize "$win"; xdotool windowunmap "$win"; sleep 1 ;;  # no window manager: unmapped
    menu) ;;
  esac
  t0=$(cpu_ticks $pid)
  sleep "$seconds"
  t1=$(cpu_ticks $pid)
  threads=$(awk '/^Threads:/ {print $2}' /proc/$pid/status)
  rss=$(awk '/^VmRSS:/ {print $2}' /proc/$pid/status)
  kill -TERM $pid
  wait $pid || true
  rm -rf "$dir"
  share=$(awk -v t=$((t1 - t0)) -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * t / (hz * s)}')
  echo "run $run: $((t1 - t0)) ticks of $((hz * seconds)) = $share % of a core, $threads threads, $((rss / 1024)) MB resident"
  results+=("$share")
done
median=$(printf '%s\n' "${results[@]}" | sort -g | sed -n 2p)
echo "$state: median $median % of a core"
