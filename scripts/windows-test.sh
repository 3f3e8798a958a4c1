#!/usr/bin/env bash
# The Windows build's tests, on Linux: builds it (scripts/windows-build.sh) and the native game,
# then under Wine
#   1. the portable tests, through CTest with Wine as the cross-compiling emulator;
#   2. the same game on both: the seeded scripts of tests/e2e/traces and a half-hour
#      demonstration give byte-identical traces, final states and tables from both builds;
#   3. the window on a private Xvfb (scripts/platform/windows-window-test.sh).
# Wine runs in a prefix of the build folder's own (made on first use) with its messages off.
set -euo pipefail
cd "$(dirname "$0")/.."
win="${WINDOWS_BUILD_DIR:-build-windows}"
native="${BUILD_DIR:-build}"
start=$(date +%s)
scripts/windows-build.sh
[ -f "$native/CMakeCache.txt" ] || cmake --preset native -B "$native" -DZELMOT_WERROR="${ZELMOT_WERROR:-OFF}" >/dev/null
cmake --build "$native" -j "${JOBS:-$(nproc)}" --target zelmot
export WINEPREFIX="$(cd "$win" && pwd)/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
echo "windows: built in $(($(date +%s) - start)) s"

# The program file stands alone: it imports only DLLs that every Windows 10 has, and carries
# its icon and the project's version.
system_dlls='^(ADVAPI32|GDI32|IMM32|KERNEL32|msvcrt|ole32|OLEAUT32|SETUPAPI|SHELL32|USER32|VERSION|WINMM)\.dll$'
imports="$(x86_64-w64-mingw32-objdump -p "$win/zelmot.exe" | sed -n 's/^\s*DLL Name: //p')"
if grep -Eviq "$system_dlls" <<<"$imports"; then
  echo "windows: zelmot.exe needs DLLs that Windows does not have: $(grep -Evi "$system_dlls" <<<"$imports" | tr '\n' ' ')" >&2
  exit 1
fi
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$win/CMakeCache.txt")"
resources="$(x86_64-w64-mingw32-windres -i "$win/zelmot.exe" -O rc)"
grep -q 'RT_GROUP_ICON' <<<"$resources" && grep -q "VALUE \"ProductVersion\", \"$version\"" <<<"$resources" || {
  echo "windows: zelmot.exe lacks its icon or its version $version" >&2
  exit 1
}
echo "windows: zelmot.exe: $(stat -c %s "$win/zelmot.exe") bytes, version $version, imports $(wc -l <<<"$imports") system DLLs"

# Under a loaded machine Wine now and then fails to start a test's process (the test "fails" in
# 10 ms with nothing written); a failing test is run once more, so a real fault still fails twice.
ctest --test-dir "$win" -j8 --output-on-failure --timeout 600 --repeat until-pass:2

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
compared=0
for script in tests/e2e/traces/demonstration.txt tests/e2e/traces/player_game.txt \
  tests/e2e/traces/options_game.txt tests/windows/long_demonstration.txt; do
  name="$(basename "$script" .txt)"
  for side in native windows; do
    mkdir -p "$work/$name/$side"
  done
  cp "$native/zelmot.exe" "$work/$name/native/"
  cp "$win/zelmot.exe" "$work/$name/windows/"
  (cd "$work/$name/native" && ./zelmot.exe --headless --script "$OLDPWD/$script" --trace run.trace \
    --state state.json >/dev/null 2>err.txt)
  (cd "$work/$name/windows" && wine zelmot.exe --headless --script "Z:$OLDPWD/$script" --trace run.trace \
    --state state.json >/dev/null 2>err.txt)
  for side in native windows; do tail -c 100 "$work/$name/$side/zelmot.exe" >"$work/$name/$side/table"; done
  for file in run.trace state.json table; do
    if ! cmp "$work/$name/native/$file" "$work/$name/windows/$file"; then
      diff -u "$work/$name/native/$file" "$work/$name/windows/$file" | head -n 40
      echo "windows: $name: the Windows build's $file differs from the native build's" >&2
      exit 1
    fi
  done
  echo "windows: $name: the same $(wc -l <"$work/$name/native/run.trace") pieces, final state and table on both"
  compared=$((compared + 1))
done

scripts/platform/windows-window-test.sh "$win" "$native"
echo "windows: $compared runs compared, all tests in $(($(date +%s) - start)) s"
