#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan and UBSan on, every finding fatal) and runs each
# for a fixed time, starting from its corpus in tools/fuzz/corpus and with its dictionary
# (tools/fuzz/NAME.dict) where it has one. Fails on the first crash,
# leak, sanitizer report or time-out; the input that caused it is kept in the build folder.
#   scripts/fuzz.sh [SECONDS per target, default 30]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=${FUZZ_BUILD_DIR:-build-fuzz}
scripts/install-deps.sh clang libclang-rt-14-dev
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target fuzz_targets

for corpus in tools/fuzz/corpus/*/; do
  name=$(basename "$corpus")
  # New inputs go to a scratch folder, so that the repository's corpus stays as it is.
  work="$build/fuzz-work/$name"
  rm -rf "$work" && mkdir -p "$work"
  log="$build/fuzz-work/$name.log"
  # A target's words, where it has a dictionary (tools/fuzz/NAME.dict), lead it into its syntax.
  dict=()
  [ -f "tools/fuzz/$name.dict" ] && dict=(-dict="tools/fuzz/$name.dict")
  if ! "$build/tools/fuzz/${name}_fuzz" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$build/fuzz-work/$name-" "$work" "$corpus" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz: ${name}_fuzz failed; the input is in $build/fuzz-work/" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz: ${name}_fuzz: $runs runs in $seconds s, no crash"
done
