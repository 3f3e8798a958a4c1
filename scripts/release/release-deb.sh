#!/usr/bin/env bash
# Makes the Debian package from a native build configured with the prefix /usr (the launcher
# in /usr/games, as Debian keeps games):
#   release-deb.sh BUILD_DIR OUT.deb
# The install rules fill a staging folder; the programs are stripped, the manual page and the
# changelog compressed, every file dated SOURCE_DATE_EPOCH with the usual modes, and dpkg-deb
# packs it with root as the owner, so the same build gives the same bytes.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$1
out=$2
: "${SOURCE_DATE_EPOCH:?must be set: the files are dated by it}"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "release-deb: $build has no project version" >&2; exit 1; }
maintainer="The zelmot team <zelmot@example.org>"

work=$(mktemp -d "${TMPDIR:-/tmp}/zelmot-deb.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
root=$work/root
DESTDIR=$root cmake --install "$build" >/dev/null
doc=$root/usr/share/doc/zelmot

# The programs without symbols (as dh_strip leaves them); everything else readable, not
# writable but by root, which owns it all.
for program in "$root"/usr/lib/zelmot/*; do
  chmod 0755 "$program"
  strip --remove-section=.comment --remove-section=.note --strip-unneeded "$program"
done
gzip -9n "$root"/usr/share/man/man6/zelmot.6

# The Debian changelog: each version of CHANGELOG.md with its notes as the entry's items.
awk -v maintainer="$maintainer" '
  function flush_item() { if (item != "") { wrap("  * ", item); item = "" } }
  function wrap(lead, text,   words, n, i, line) {
    n = split(text, words, " ")
    line = lead
    for (i = 1; i <= n; i++) {
      if (length(line) + length(words[i]) > 78 && line != lead) { print line; line = "    " }
      line = line (line ~ / $/ ? "" : " ") words[i]
    }
    print line
  }
  function close_entry() {
    flush_item()
    if (date != "") {
      cmd = "date -u -R -d " date
      cmd | getline stamp
      close(cmd)
      print ""
      print " -- " maintainer "  " stamp
      date = ""
    }
  }
  /^## \[/ {
    close_entry()
    if (printed) print ""
    version = $2; gsub(/[][]/, "", version)
    date = $4
    print "zelmot (" version ") unstable; urgency=medium"
    print ""
    printed = 1
    next
  }
  date == "" { next }
  /^- / { flush_item(); item = substr($0, 3); next }
  /^  / && item != "" { item = item " " substr($0, 3); next }
  { flush_item() }
  END { close_entry() }
' CHANGELOG.md | gzip -9n > "$doc/changelog.gz"

# Control files: the libraries the programs need, as dpkg-shlibdeps finds them.
mkdir -p "$root/DEBIAN" "$work/debian"
printf 'Source: zelmot\n\nPackage: zelmot\nArchitecture: amd64\n' > "$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O -eroot/usr/lib/zelmot/zelmot.exe -eroot/usr/lib/zelmot/start_copy 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')
cat > "$root/DEBIAN/control" <<EOF
Package: zelmot
Version: $version
Architecture: amd64
Maintainer: $maintainer
Installed-Size: $(du -sk --apparent-size "$root/usr" | cut -f1)
Depends: $depends
Section: games
Priority: optional
Description: falling-blocks puzzle, as it played on an EGA PC
 Pieces of one to nine blocks fall into a well ten cells wide; move, lift,
 turn and drop them so that rows fill and vanish. The level rises with the
 time you play, points earn bonus pieces that cut through the stack, and the
 eight best results are kept.
 .
 This is a faithful re-creation of a DOS game: the timing, the key codes, the
 16-colour pictures and the PC speaker's sound are those of the original,
 while it runs in a resizable window at a few percent of one processor core.
 Each user plays from a copy of their own that keeps their table of results.
EOF
(cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum) > "$root/DEBIAN/md5sums"

find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f ! -path '*/usr/lib/zelmot/*' ! -path '*/usr/games/*' -exec chmod 0644 {} +
find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
dpkg-deb --root-owner-group -Zxz --build "$root" "$out" >/dev/null
