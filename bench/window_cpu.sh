#!/usr/bin/env bash
# CPU share, wakes, threads and resident memory of the game in a window under Xvfb (no GPU):
# utime + stime of all its threads from /proc/PID/stat over 18 s, and the context switches of
# its threads (each one a wake from a sleep, or a turn taken away) over the same time; 3 runs,
# the median and the range.
#
#   bench/window_cpu.sh BUILD_DIR menu|play|minimised [extra zelmot options]
#
# menu: the main menu, reached with MENU_KEYS presses of Enter (2: past the opening and the
# credits); play: a game started from the menu with one more (pieces fall on their own);
# minimised: the menu with the window minimised (unmapped: Xvfb has no window manager).
# A BUILD_DIR of the Windows build (its zelmot.exe a Windows program) runs under Wine, in a
# prefix of the run's own. PEER=/usr/games/ltris PEER_NAME=LTris measures another program (its
# window named PEER_NAME) in the same way instead
# (started, left at its first screen; BUILD_DIR and the state are then only labels).
set -euo pipefail
build=$(realpath "$1")
state=$2
shift 2
seconds=${SECONDS_PER_RUN:-18}
rounds=${ROUNDS:-3}
display=${XVFB_DISPLAY:-:$((90 + RANDOM % 100))}  # XVFB_DISPLAY=:N to choose it
hz=$(getconf CLK_TCK)

wine=()
if [ -z "${PEER:-}" ] && [ "$(head -c 2 "$build/zelmot.exe")" = "MZ" ]; then
  wine=(wine)
  export WINEPREFIX=$(mktemp -d) WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
fi
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  if [ ${#wine[@]} -ne 0 ]; then
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
  fi
  kill $xvfb 2>/dev/null
  wait $xvfb 2>/dev/null || true
}
trap cleanup EXIT
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
[ ${#wine[@]} -ne 0 ] && wine wineboot -i >/dev/null 2>&1

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Context switches of every thread of the process, then of its main thread alone.
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n}'
  awk '/ctxt_switches/ {n += $2} END {print n}' "/proc/$1/task/$1/status"
}

results=()
wake_results=()
for run in $(seq "$rounds"); do
  dir=$(mktemp -d)
  if [ -n "${PEER:-}" ]; then
    (cd "$dir" && HOME="$dir" exec "$PEER" "$@" >/dev/null 2>&1) &
  else
    cp "$build/zelmot.exe" "$dir/"
    (cd "$dir" && XDG_CONFIG_HOME="$dir/config" exec "${wine[@]}" ./zelmot.exe "$@" >/dev/null 2>&1) &
  fi
  pid=$!
  sleep "${START_SECONDS:-2}"
  win=$(xdotool search --sync --onlyvisible --name "${PEER_NAME:-Zelmot}" | head -1)
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  if [ -z "${PEER:-}" ]; then
    for _ in $(seq "${MENU_KEYS:-2}"); do
      xdotool key --window "$win" Return
      sleep 1.5
    done
    case $state in
      play) xdotool key --window "$win" Return; sleep 1 ;;
      minimised) xdotool windowminimize "$win"; xdotool windowunmap "$win"; sleep 1 ;;  # no window manager: unmapped
      menu) ;;
    esac
  fi
  t0=$(cpu_ticks $pid)
  read -r -d '' w0 m0 < <(switches $pid) || true
  sleep "$seconds"
  t1=$(cpu_ticks $pid)
  read -r -d '' w1 m1 < <(switches $pid) || true
  threads=$(awk '/^Threads:/ {print $2}' /proc/$pid/status)
  rss=$(awk '/^VmRSS:/ {print $2}' /proc/$pid/status)
  kill -TERM $pid
  wait $pid || true
  rm -rf "$dir"
  share=$(awk -v t=$((t1 - t0)) -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * t / (hz * s)}')
  wakes=$(awk -v n=$((w1 - w0)) -v s="$seconds" 'BEGIN {printf "%.1f", n / s}')
  main_wakes=$(awk -v n=$((m1 - m0)) -v s="$seconds" 'BEGIN {printf "%.1f", n / s}')
  echo "run $run: $((t1 - t0)) ticks of $((hz * seconds)) = $share % of a core, $wakes wakes/s" \
    "($main_wakes of the main thread), $threads threads, $((rss / 1024)) MB resident"
  results+=("$share")
  wake_results+=("$main_wakes")
done
range() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {printf "median %s, %s-%s", v[int((NR + 1) / 2)], v[1], v[NR]}'; }
echo "$state: CPU $(range "${results[@]}") % of a core; main thread's wakes $(range "${wake_results[@]}") a second"
