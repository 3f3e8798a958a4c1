#!/usr/bin/env bash
# The Windows program's window under Wine on a private Xvfb: it opens and shows the opening and
# the credits, F11 fills the screen and back, it takes keys typed by xdotool into a game,
# Ctrl+F5 writes screenshots into the user's Pictures folder, and Alt+Q stores the game's result
# in the program file, which the native build then reads back; a log-off in a second game
# stores its result too. Run by scripts/windows-test.sh after both builds.
#   windows-window-test.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR
set -euo pipefail
win="$(cd "$1" && pwd)"
native="$(cd "$2" && pwd)"
source "$(dirname "$0")/window-test-helpers.sh"
work="$(mktemp -d)"
# A Wine prefix and a home of this test's own: Wine links the Pictures folder into the home.
mkdir -p "$work/home"
export HOME="$work/home" WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true  # this test's own prefix
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "windows window test: FAILED: $*" >&2
  [ -f "$work/game/err.txt" ] && grep -v '^ALSA lib' "$work/game/err.txt" | sed 's/^/  zelmot: /' >&2
  [ -n "${ZELMOT_WINDOW_SHOTS:-}" ] && cp "$work"/*.png "$ZELMOT_WINDOW_SHOTS/" 2>/dev/null
  exit 1
}

# A display number no other X server uses.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || true

wine wineboot -i >/dev/null 2>&1

mkdir -p "$work/game"
cp "$win/zelmot.exe" "$work/game/"
key() { xdotool key --window "$window" --delay 80 "$@"; }
# Starts the game from $work/game and waits for its window: $game and $window.
start_game() {
  (cd "$work/game" && exec wine zelmot.exe --shots-raw >out.txt 2>err.txt) &
  game=$!
  pids+=($game)
  wait_for_window
}
start_game
echo "windows window test: the window is up ($(xdotool getwindowname "$window"))"
sleep 3
import -display "$DISPLAY" -window root "$work/opening.png" 2>/dev/null || true
key Return # ends the opening
sleep 1.5
import -display "$DISPLAY" -window root "$work/credits.png" 2>/dev/null || true
key ctrl+F5 # the credits, compared below with the native runner's picture of them
sleep 1
# F11 fills the screen and gives the window back.
size_of() { xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p'; }
windowed="$(size_of)"
key F11
sleep 1.5
[ "$(size_of)" = 1280x1024 ] || fail "F11 gave the window $(size_of), not the screen's 1280x1024"
key F11
sleep 1.5
[ "$(size_of)" = "$windowed" ] || fail "F11 again gave the window $(size_of), not its $windowed"
echo "windows window test: F11 filled the screen and gave the window back ($windowed)"
key Return # the credits to the menu
sleep 1.5
play_a_little
import -display "$DISPLAY" -window root "$work/game.png" 2>/dev/null || true
key ctrl+F5
sleep 2
key alt+q
for _ in $(seq 300); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "Alt+Q did not end the program within 30 s"
wait "$game" || fail "the program ended with status $?"

# What the screen showed: more than a handful of colours.
for shot in opening credits game; do
  [ -f "$work/$shot.png" ] || fail "no screenshot of the $shot"
  colours="$(convert "$work/$shot.png" -format %k info:)"
  [ "$colours" -ge 4 ] || fail "the $shot shows $colours colours"
done
[ -n "${ZELMOT_WINDOW_SHOTS:-}" ] && cp "$work"/*.png "$ZELMOT_WINDOW_SHOTS/"

# Screenshots go to the Pictures folder of Wine's user: the credits and the game, each at 4:3
# and as in display memory.
pictures="$(dirname "$({ find -L "$WINEPREFIX/drive_c/users" "$HOME" -name 'zelmot-0001.png' 2>/dev/null || true; } | head -n 1)")"
for n in 0001 0002; do
  [ -f "$pictures/zelmot-$n.png" ] || fail "Ctrl+F5 wrote no zelmot-$n.png into the Pictures folder"
  size="$(identify -format '%wx%h' "$pictures/zelmot-$n.png")"
  [ "$size" = 1280x960 ] || fail "zelmot-$n.png is $size, not 1280x960"
done
echo "windows window test: Ctrl+F5 wrote two $size PNGs into $(basename "$pictures")"
differing="$(compare_with_native_credits "$pictures/zelmot-0001-raw.png")"
echo "windows window test: the credits match the native runner's but for $differing pixels"

# The native build reads the table back from the Windows program's last 100 bytes.
results="$(checked_result "$(native_table "$work/game/zelmot.exe")")"
echo "windows window test: Alt+Q stored the result: $results"

# A log-off in the middle of a game: Windows asks, says the session ends and then ends the
# program at once (here: kill). The result is stored before that.
start_game
sleep 2
key Return
sleep 1.5
key Return
sleep 1.5
play_a_little
wine "$win/tests/send_session_end.exe" || fail "the window did not agree to end the session"
kill -9 "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
table="$(native_table "$work/game/zelmot.exe")"
[ "$(grep -o '{"name": "Pelkin  "' <<<"$table" | grep -c .)" -eq 2 ] ||
  fail "the result of the game the log-off ended is not in the table: $table"
echo "windows window test: the log-off stored the result: $(grep -o '{"name": "Pelkin  ", "score": [0-9]*}' <<<"$table" | tr '\n' ' ')"
echo "windows window test: passed"
