#!/usr/bin/env bash
# Tests the Debian package as a player takes it:
#   package-test.sh [DEB]     (by default dist/zelmot_VERSION_amd64.deb from scripts/release.sh)
# lintian finds no error or warning; `dpkg -i` installs it; the installed `zelmot` plays the
# seeded game of tests/e2e/traces/options_game.txt for a fresh user (a new HOME, and not root)
# with the very pieces of its kept trace, and the next start finds that user's result in the
# table; `dpkg -r` and `dpkg --purge` then leave no file or folder of the package behind.
# dpkg needs root (or sudo); the test refuses to run where a zelmot package is installed already.
set -euo pipefail
cd "$(dirname "$0")/../.."
version=$(scripts/release/version.sh)
deb=$(realpath -- "${1:-dist/zelmot_${version}_amd64.deb}")
fail() {
  echo "package-test: FAILED: $*" >&2
  exit 1
}
say() { echo "package-test: $*"; }
[ -f "$deb" ] || fail "no package $deb (scripts/release.sh deb makes it)"
for tool in lintian dpkg-deb setpriv; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (scripts/install-deps.sh release)"
done
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || fail "dpkg needs root or sudo"
  as_root=(sudo)
fi
installed() { dpkg-query -W -f='${Status}' zelmot 2>/dev/null | grep -q ' installed$'; }
installed && fail "a zelmot package is installed here already; remove it first"

say "lintian $(basename "$deb")"
lint_status=0
lint=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) || lint_status=$?
grep -v 'running with root privileges' <<<"$lint" || true
[ "$lint_status" -eq 0 ] || fail "lintian reports an error or a warning"

# dpkg waits for another package manager to finish.
dpkg_do() {
  local out
  for _ in $(seq 120); do
    if out=$("${as_root[@]}" dpkg "$@" 2>&1); then
      return 0
    fi
    grep -q 'dpkg frontend lock\|dpkg status database is locked' <<<"$out" || {
      echo "$out" >&2
      return 1
    }
    sleep 5
  done
  echo "$out" >&2
  return 1
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zelmot-package-test.XXXXXX")
cleanup() {
  installed && dpkg_do --purge zelmot
  "${as_root[@]}" rm -rf -- "$scratch"
}
trap cleanup EXIT
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./|/|' -e 's|/$||' | grep -v '^\.\?$' | LC_ALL=C sort)

say "dpkg -i"
dpkg_do -i "$deb" || fail "dpkg -i"
[ "$(dpkg-query -W -f='${Version}' zelmot)" = "$version" ] || fail "the installed version is not $version"
user_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games  # a Debian user's
launcher=$(PATH=$user_path command -v zelmot) || fail "zelmot is not on a user's PATH after the install"

# A fresh user: a new HOME, and nobody's rights rather than root's.
home=$scratch/home
work=$scratch/work
mkdir -p "$home" "$work"
cp tests/e2e/traces/options_game.txt "$work/game.txt"
printf 'wait 500\nkey Enter\nwait 500\nkey Enter\nwait 1000\n' >"$work/again.txt"  # to the menu
as_user=()
if [ "$(id -u)" -eq 0 ] || [ ${#as_root[@]} -gt 0 ]; then
  "${as_root[@]}" chown -R nobody: "$scratch"
  as_user=("${as_root[@]}" setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
fi
play() {
  (cd "$work" && "${as_user[@]}" env -i HOME="$home" PATH="$user_path" zelmot "$@")
}
[ "$(play --version)" = "zelmot $version" ] || fail "zelmot --version does not say zelmot $version"

say "a seeded game for a fresh user"
play --headless --script game.txt --state first.json --trace first.trace >"$work/out.txt" 2>&1 ||
  fail "the installed game failed: $(cat "$work/out.txt")"
diff -u tests/e2e/traces/options_game.trace "$work/first.trace" || fail "the installed game played other pieces"
copy=$home/.local/share/zelmot/zelmot.exe
[ -f "$copy" ] || fail "the user has no copy of their own in $copy"
score=$(sed -n '$s/.* score \([0-9]*\) .*/\1/p' "$work/first.trace")
table() { sed -n 's/.*"high_scores": \(.*\),$/\1/p' "$work/$1"; }
grep -qF "{\"name\": \"Pelkin  \", \"score\": $score}" <<<"$(table first.json)" ||
  fail "the game's result $score is not in the table: $(table first.json)"

say "the next start keeps the user's table"
play --headless --script again.txt --state again.json >"$work/out.txt" 2>&1 ||
  fail "the second start failed: $(cat "$work/out.txt")"
[ "$(table again.json)" = "$(table first.json)" ] || fail "the table was not kept: $(table again.json)"

say "dpkg -r, dpkg --purge"
dpkg_do -r zelmot || fail "dpkg -r"
dpkg_do --purge zelmot || fail "dpkg --purge"
! installed || fail "zelmot is still installed"
left=()
while IFS= read -r path; do
  [ -e "$path" ] || [ -L "$path" ] || continue
  # A folder stays when another package has it too.
  [ -d "$path" ] && [ ! -L "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1 && continue
  left+=("$path")
done <<<"$files"
compgen -G '/var/lib/dpkg/info/zelmot.*' >/dev/null && left+=(/var/lib/dpkg/info/zelmot.*)
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
say "passed: $(basename "$deb") installs, plays, keeps the user's table and goes away cleanly"
