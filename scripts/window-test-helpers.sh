# Sourced by the window tests (scripts/windows-window-test.sh, scripts/linux-portable-test.sh):
# the game's window found and played with xdotool, and what the native runner makes of what the
# game stored and showed. The caller gives $native (the native build folder), $game (the
# program's process, for wait_for_window) and the functions fail (reports and ends) and key
# (sends xdotool keys to $window).

# Waits up to 30 s for the game's window and focuses it: $window.
wait_for_window() {
  window=""
  for _ in $(seq 300); do
    window="$(xdotool search --onlyvisible --name zelmot 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    kill -0 "$game" 2>/dev/null || fail "the program ended before its window opened"
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window within 30 s"
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
}

# From the menu into a game at level 6 and fifteen pieces dropped to the left, the right and
# the middle: a result above the last one in the table of defaults, and no full well.
play_a_little() {
  key Return # play
  sleep 2
  for _ in 1 2 3 4 5 6; do key plus; sleep 0.2; done
  for _ in 1 2 3 4 5; do
    key Left Left Left Left space
    sleep 0.7
    key Right Right Right Right space
    sleep 0.7
    key space
    sleep 0.7
  done
}

# The table in a program file's last 100 bytes, as the native build reads it: its state's
# high_scores. The reader is a copy of the native program that has made its own table (at its
# first start), with that table's bytes replaced.
native_table() {
  local reader
  reader="$(mktemp -d)"
  cp "$native/zelmot.exe" "$reader/zelmot.exe"
  printf 'wait 500\nkey Enter\nwait 500\nkey Enter\nwait 500\nkey Alt+Q\nwait 200\n' >"$reader/read.txt"
  (cd "$reader" && ./zelmot.exe --headless --script read.txt >/dev/null 2>&1) || fail "the native build did not start"
  head -c -100 "$reader/zelmot.exe" >"$reader/reader.exe"
  tail -c 100 "$1" >>"$reader/reader.exe"
  mv "$reader/reader.exe" "$reader/zelmot.exe"
  chmod +x "$reader/zelmot.exe"
  (cd "$reader" && ./zelmot.exe --headless --script read.txt --state state.json >/dev/null 2>&1) ||
    fail "the native build could not read the table of $1"
  grep -o '"high_scores[^]]*' "$reader/state.json"
  rm -rf -- "$reader"
}

# The player's result in a table that native_table gave, if it is there once and above 100.
checked_result() {
  local result
  result="$(grep -o '{"name": "Pelkin  ", "score": [0-9]*}' <<<"$1" || true)"
  [ "$(grep -c . <<<"$result")" -eq 1 ] && [ "$(grep -o '[0-9]*}' <<<"$result" | tr -d '}')" -gt 100 ] ||
    fail "the game's result is not in the table: $1"
  echo "$result"
}

# Fails unless a raw screenshot of the credits is the native runner's picture of them but for
# their sparkles; prints the number of pixels that differ.
compare_with_native_credits() {
  local credits differing
  credits="$(mktemp -d)"
  printf 'wait 3000\nkey Enter\nwait 1500\nshot credits\n' >"$credits/credits.txt"
  cp "$native/zelmot.exe" "$credits/"
  (cd "$credits" && ./zelmot.exe --headless --script credits.txt --shots . >/dev/null 2>&1) ||
    fail "the native runner could not show the credits"
  differing="$(compare -metric AE "$1" "$credits/credits.png" null: 2>&1 || true)"
  rm -rf -- "$credits"
  [ "${differing%% *}" -lt 2000 ] 2>/dev/null ||
    fail "the window's credits differ from the native runner's in $differing of 224000 pixels"
  echo "$differing"
}
