#!/usr/bin/env bash
# The headless runner in WebAssembly (Node.js) plays the seeded scripts of tests/e2e/traces/ and
# must give the very traces kept there, which the native runner gives (CTest's TraceRegression):
# the same game on a 32-bit target. Each run starts from a fresh program file of its own.
#   scripts/build/web-traces.sh [RUNNER_JS]   (default
#   ${WEB_BUILD_DIR:-build-web}/runner/zelmot-headless.js)
set -euo pipefail
cd "$(dirname "$0")/../.."
runner="$(realpath "${1:-${WEB_BUILD_DIR:-build-web}/runner/zelmot-headless.js}")"
traces="$PWD/tests/e2e/traces"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
names=(demonstration player_game options_game)
for name in "${names[@]}"; do
  mkdir "$scratch/$name"
  printf 'zelmot: a stand-in program file for its table of results\n' > "$scratch/$name/zelmot.exe"
  (cd "$scratch/$name" && node "$runner" --headless --script "$traces/$name.txt" --trace run.trace \
     > out.txt 2>&1; echo $? > status) &
done
wait
failed=0
for name in "${names[@]}"; do
  status="$(cat "$scratch/$name/status")"
  if [ "$status" != 0 ]; then
    echo "FAIL $name: the runner ended with status $status"
    head -c 2000 "$scratch/$name/out.txt"
    failed=1
  elif ! diff -u "$traces/$name.trace" "$scratch/$name/run.trace"; then
    echo "FAIL $name: the WebAssembly runner's trace differs from $traces/$name.trace"
    failed=1
  else
    echo "ok   $name: the same trace ($(wc -l < "$traces/$name.trace") pieces)"
  fi
done
exit "$failed"
