#!/usr/bin/env bash
# The headless runner on the worst scripts within the reader's limits (64 MiB, 1 MiB a line,
# 1,048,576 input events, a day of the script's time): each one's exit status, wall time and
# peak resident memory (/usr/bin/time). Refused scripts end with status 2 at once; accepted ones
# must stay under 200 MB.
#   bench/script_limits.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/zelmot.exe" "$work/"
strip "$work/zelmot.exe"
cd "$work"
python3 - <<'PY'
limit = 64 << 20
line = 1 << 20
def write(name, text):
    assert len(text) <= limit, name
    open(name, "w").write(text)
write("years.txt", "wait 100000000000\n")
write("clock_end.txt", "wait 5\nat 9223372036854775807\n")
write("shift_line_64m.txt", "key " + "Shift+" * ((limit - 8) // 6) + "a\n")
write("words_line_64m.txt", "wait " + "1 " * ((limit - 8) // 2) + "\n")
shifts = "key " + "Shift+" * ((line - 8) // 6) + "a\n"
write("shift_lines_1m.txt", shifts * 2 + "wait 1000\nkey Alt+Q\n")
moves = "mouse move 1 1\n" * (1 << 20)
write("moves_padded_64m.txt", moves + ("#" * 1000 + "\n") * ((limit - len(moves)) // 1001))
write("moves_one_too_many.txt", moves + "mouse move 1 1\n")
PY
echo "wait 86400000" >day.txt  # the longest script time: the demonstration plays for a day
scripts=(years clock_end shift_line_64m words_line_64m shift_lines_1m moves_padded_64m moves_one_too_many day)
for s in "${scripts[@]}"; do
  set +e
  /usr/bin/time -o time.txt -f '%e %M' ./zelmot.exe --headless --script "$s.txt" >/dev/null 2>err.txt
  status=$?
  set -e
  read -r seconds kib < <(tail -1 time.txt)
  printf '%-22s status %d  %7.2f s  %6d MB  %s\n' "$s" "$status" "$seconds" $((kib / 1024)) "$(head -c 90 err.txt | head -1)"
done
