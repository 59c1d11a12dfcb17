#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs into a DESTDIR and checks the installed desktop entry, AppStream
# metainfo, icons and manual pages, and the Debian copyright file against the
# tree and the licence texts.
# Usage: validate.sh BUILD-DIR FULL-BINDIR FULL-DATADIR
set -eu
build=$1
source_dir=$(cd "$(dirname -- "$0")/../.." && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dest="$work/dest"
DESTDIR="$dest" cmake --install "$build" >/dev/null
share="$dest$3"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The desktop entry and the command start the program itself: no script
# stands between them.
[ -x "$dest$2/grandipeti" ] || fail "no program in the bin folder"
head -c 4 "$dest$2/grandipeti" | grep -q "ELF" || fail "bin/grandipeti is not the program itself"
# The program's private folder of libraries holds the voice's module, loaded
# only when the voice is on, and nothing else; no program of ours hides in a
# libexec folder.
module=$(find "$dest" -path '*/lib/*grandipeti/grandipeti-voice.so' -print)
[ -n "$module" ] || fail "the voice's module is not installed in a lib/.../grandipeti folder"
other=$(find "$(dirname "${module:-$dest/none}")" -type f ! -name grandipeti-voice.so -print -quit 2>/dev/null)
[ -z "$other" ] || fail "something else is installed beside the voice's module: $other"
[ -z "$(find "$dest" -path '*/libexec/*' -print -quit)" ] || fail "something is installed in libexec"
[ -d "$share/grandipeti" ] || fail "no data folder"

for entry in grandipeti grandipeti-contenu; do
    desktop-file-validate "$share/applications/$entry.desktop" ||
        fail "desktop-file-validate $entry.desktop"
    icon=$(sed -n 's/^Icon=//p' "$share/applications/$entry.desktop")
    [ -e "$share/icons/hicolor/scalable/apps/$icon.svg" ] ||
        fail "$entry.desktop: no icon $icon in the theme"
done
[ -x "$dest$2/grandipeti-contenu" ] || fail "no teachers' tool in the bin folder"
metainfo="$share/metainfo/org.grandipeti.grandipeti.metainfo.xml"
"$source_dir/packaging/tests/appstream.sh" "$metainfo" || fail "the AppStream metadata"

# The newest release in the metainfo is the newest entry of the changelog.
changelog="$source_dir/debian/changelog"
version=$(dpkg-parsechangelog -l "$changelog" -S Version)
date=$(date -u -d "@$(dpkg-parsechangelog -l "$changelog" -S Timestamp)" +%F)
release=$(grep -o '<release [^>]*>' "$metainfo" | head -n 1)
[ "$release" = "<release version=\"${version%-*}\" date=\"$date\">" ] ||
    fail "the metainfo's newest release '$release' is not ${version%-*} of $date"

# The manual pages render without a warning (as lintian renders them).
for page in man6/grandipeti.6 man1/grandipeti-contenu.1 fr/man6/grandipeti.6 \
    fr/man1/grandipeti-contenu.1; do
    file="$share/man/$page.gz"
    if [ ! -f "$file" ]; then
        fail "no manual page $page"
        continue
    fi
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" \
        >/dev/null 2>"$work/man.err" || fail "man $page"
    [ ! -s "$work/man.err" ] || fail "man $page: $(cat "$work/man.err")"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$file" 2>/dev/null | grep -q "grandipeti" ||
        fail "man $page shows no text"
done

# The copyright file carries the one licence text that Debian systems do not
# have in /usr/share/common-licenses, word for word as LICENSES/ holds it, and
# every path it names exists.
copyright="$source_dir/debian/copyright"
sed -e 's/[[:space:]]*$//' -e 's/^$/./' -e 's/^/ /' "$source_dir/LICENSES/CC-BY-SA-4.0.txt" \
    >"$work/cc-by-sa"
awk '/^License: CC-BY-SA-4.0$/ { n = NR } { line[NR] = $0 }
     END { for (i = n + 1; i <= NR; i++) print line[i] }' "$copyright" >"$work/carried"
cmp -s "$work/carried" "$work/cc-by-sa" ||
    fail "debian/copyright does not end with the text of LICENSES/CC-BY-SA-4.0.txt"
sed -n '/^Files:/,/^[A-Z][a-z-]*:/p' "$copyright" | sed -e '/^[A-Z][a-z-]*:/{/^Files:/!d}' \
    -e 's/^Files://' | tr ' ' '\n' | sed '/^$/d' >"$work/patterns"
while read -r pattern; do
    # shellcheck disable=SC2086 # the pattern is a glob
    set -- "$source_dir"/$pattern
    [ -e "$1" ] || fail "the copyright file names $pattern, which matches nothing"
done <"$work/patterns"

# Each icon is the size of the theme folder it lies in.
for icon in "$share"/icons/hicolor/*x*/apps/grandipeti.png \
    "$share"/icons/hicolor/*x*/apps/grandipeti-contenu.png; do
    [ -e "$icon" ] || continue
    size=$(basename "$(dirname "$(dirname "$icon")")")
    file "$icon" | grep -q "PNG image data, ${size%x*} x ${size#*x}," ||
        fail "$icon is not a $size PNG: $(file -b "$icon")"
done
for svg in "$share"/icons/hicolor/scalable/apps/grandipeti*.svg; do
    [ -e "$svg" ] || continue
    file "$svg" | grep -q "SVG" || fail "$svg is not an SVG picture"
done

[ "$failures" -eq 0 ] && echo "packaging: installed files are valid"
exit "$failures"
