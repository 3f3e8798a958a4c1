#!/usr/bin/env bash
# The portable Linux program's tests, in minimal Debian roots (scripts/debian-root.sh) that hold
# no SDL, no libpng and no development package:
#   1. the program file imports the C library alone, and no GLIBC_ version above Debian 11's;
#   2. in Debian 11, 12 and 13 the unpacked archive's zelmot.exe, started from another folder,
#      plays the seeded scripts of tests/e2e/traces to their kept traces, byte for byte, and the
#      table it saves in itself is read back by the native build;
#   3. in Debian 13 with nothing but the C library, a window start names the libraries it
#      misses and ends with a status of its own (no crash);
#   4. in Debian 13 with the X11 client libraries alone, on a private Xvfb of the host reached
#      through its socket, started from the home folder: the window opens, shows the credits as
#      the native runner does, plays a game typed by xdotool and stores its result at Alt+Q.
# Needs root (debootstrap, chroot, mount namespaces).
#   linux-portable-test.sh ARCHIVE.tar.gz NATIVE_BUILD_DIR
set -euo pipefail
archive="$(realpath -- "$1")"
native="$(cd "$2" && pwd)"
cd "$(dirname "$0")/.."
scripts/install-deps.sh linux >/dev/null
start=$(date +%s)
source scripts/window-test-helpers.sh
say() { echo "linux portable: $*"; }
report_failure() {
  echo "linux portable: FAILED: $*" >&2
  exit 1
}
fail() { report_failure "$*"; }

# 1. What the program file needs at load time.
unpacked="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf -- "$unpacked" "${root_work[@]}"
}
root_work=()
trap cleanup EXIT
tar -C "$unpacked" -xzf "$archive"
folder="$(find "$unpacked" -mindepth 1 -maxdepth 1 -type d)"
for file in zelmot.exe README.txt zelmot.png zelmot.desktop; do
  [ -f "$folder/$file" ] || fail "the archive has no $(basename "$folder")/$file"
done
needed="$(objdump -p "$folder/zelmot.exe" | sed -n 's/^ *NEEDED *//p' | sort | tr '\n' ' ')"
[ "$needed" = "ld-linux-x86-64.so.2 libc.so.6 libdl.so.2 libm.so.6 libpthread.so.0 " ] ||
  fail "zelmot.exe needs more than the C library: $needed"
glibc="$(objdump -T "$folder/zelmot.exe" | grep -o 'GLIBC_[0-9.]*' | sort -uV | tail -n 1)"
[ "$(printf '%s\n' "$glibc" GLIBC_2.31 | sort -V | tail -n 1)" = GLIBC_2.31 ] ||
  fail "zelmot.exe needs $glibc, newer than Debian 11's GLIBC_2.31"
say "zelmot.exe: $(stat -c %s "$folder/zelmot.exe") bytes, archive $(stat -c %s "$archive") bytes," \
  "needs ${needed% }, glibc $glibc at most"

# Runs a command in a root, in a folder there, with a /proc of its own and, when $x_socket is
# set, the host's X server's socket folder: in_root ROOT DIR COMMAND... (its environment: the
# words of $ROOT_ENV).
in_root() {
  local root=$1 dir=$2
  shift 2
  unshare --mount --pid --fork --kill-child --mount-proc="$root/proc" -- sh -c '
    root=$1 dir=$2 socket=$3 && shift 3
    [ -z "$socket" ] || mount --bind "$socket" "$root/tmp/.X11-unix" || exit 125
    exec chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin $ROOT_ENV sh -c "cd \"\$0\" && exec \"\$@\"" "$dir" "$@"' \
    sh "$root" "$dir" "${x_socket:-}" "$@"
}
# A fresh copy of the unpacked folder in a root's scratch folder: prints its path inside the root.
fresh_copy() {
  local root=$1 name=$2
  rm -rf -- "$root$work_in_root/$name"
  cp -R -- "$folder" "$root$work_in_root/$name"
  echo "$work_in_root/$name"
}
# A scratch folder inside a root: $work_in_root, removed at the end.
scratch_in() {
  work_in_root="$(mktemp -d -p "$1/tmp" zelmot-test.XXXXXX)"
  root_work+=("$work_in_root")
  work_in_root="/tmp/$(basename "$work_in_root")"
}

# 2. The seeded scripts in Debian 11, 12 and 13.
for suite in bullseye bookworm trixie; do
  root="$(scripts/debian-root.sh "$suite" bare)"
  scratch_in "$root"
  cp tests/e2e/traces/*.txt "$root$work_in_root/"
  for name in demonstration player_game options_game; do
    dir="$(fresh_copy "$root" "$name")"
    # Started from another folder, as from a file manager or a shortcut: it finds its own file.
    ROOT_ENV="HOME=$work_in_root" in_root "$root" / "$dir/zelmot.exe" --headless --script "$work_in_root/$name.txt" \
      --trace "$dir/run.trace" --state "$dir/state.json" >/dev/null 2>"$root$dir/err.txt" ||
      fail "Debian $suite: $name ended with status $?: $(cat "$root$dir/err.txt")"
    if ! cmp -s "$root$dir/run.trace" "tests/e2e/traces/$name.trace"; then
      diff -u "tests/e2e/traces/$name.trace" "$root$dir/run.trace" | head -n 40
      fail "Debian $suite: $name differs from its kept trace"
    fi
    ours="$(grep -o '"high_scores[^]]*' "$root$dir/state.json")"
    [ "$(native_table "$root$dir/zelmot.exe")" = "$ours" ] ||
      fail "Debian $suite: $name: the native build reads another table than the one stored"
  done
  say "Debian $suite: the three seeded scripts give their kept traces; the native build reads their tables"
done

# 3. No display library at all: bare Debian 13, a display named all the same.
root="$(scripts/debian-root.sh trixie bare)"
scratch_in "$root"
for display in DISPLAY=:99 WAYLAND_DISPLAY=wayland-0; do
  dir="$(fresh_copy "$root" no-display)"
  status=0
  ROOT_ENV="HOME=$work_in_root $display" in_root "$root" "$dir" timeout 60 ./zelmot.exe >/dev/null \
    2>"$root$dir/err.txt" || status=$?
  message="$(cat "$root$dir/err.txt")"
  [ "$status" -ne 0 ] && [ "$status" -lt 124 ] ||
    fail "with $display and no display library the window start ended with status $status: $message"
  grep -q 'no window could be opened (missing libX11.so.6 for X11; libwayland-client.so.0' <<<"$message" ||
    fail "with $display and no display library the window start does not name the libraries: $message"
done
say "no display library: a window start says \"$(head -n 1 <<<"$message")\", status $status"

# 4. The window, in Debian 13 with the X11 client libraries alone.
root="$(scripts/debian-root.sh trixie x11-client libx11-6 libxext6 libxcursor1 libxi6 libxrandr2 libxss1 \
  libxfixes3 libxrender1)"
scratch_in "$root"
display=150
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
mkdir -p "$root$work_in_root/home" "$root/tmp/.X11-unix"
dir="$(fresh_copy "$root" window)"
x_socket=/tmp/.X11-unix ROOT_ENV="HOME=$work_in_root/home DISPLAY=$DISPLAY" \
  in_root "$root" "$work_in_root/home" "$dir/zelmot.exe" --shots-raw >/dev/null 2>"$root$dir/err.txt" &
game=$!
pids+=($game)
# In the window's steps a failure shows what the program said.
fail() { report_failure "the window in Debian 13: $*: $(grep -v '^ALSA' "$root$dir/err.txt" || true)"; }
wait_for_window
# The keys go to the game's window of the moment (SDL makes it anew when its renderer changes).
key() {
  window="$(xdotool search --onlyvisible --name zelmot 2>/dev/null | tail -n 1 || true)"
  [ -n "$window" ] || fail "no window to send $* to"
  xdotool key --window "$window" --delay 80 "$@" 2>/dev/null || fail "the keys $* could not be sent"
}
say "Debian 13 with X11 client libraries: the window is up ($(xdotool getwindowname "$window"))"
sleep 3
key Return # ends the opening
sleep 1.5
key ctrl+F5 # the credits
sleep 1
key Return # to the menu
sleep 1.5
play_a_little
# The program may be gone before the key's release reaches its window: then xdotool complains.
xdotool key --window "$window" alt+q 2>/dev/null || true
for _ in $(seq 300); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "Alt+Q did not end the program within 30 s"
wait "$game" || fail "the program ended with status $?"

shots="$root$work_in_root/home/.local/share/zelmot/screenshots"
[ -f "$shots/zelmot-0001-raw.png" ] || fail "Ctrl+F5 wrote no screenshot into $shots"
differing="$(compare_with_native_credits "$shots/zelmot-0001-raw.png")"
say "Debian 13: the window's credits match the native runner's but for $differing pixels"
result="$(checked_result "$(native_table "$root$dir/zelmot.exe")")"
say "Debian 13: Alt+Q stored the result, which the native build reads: $result"
say "passed in $(($(date +%s) - start)) s"
