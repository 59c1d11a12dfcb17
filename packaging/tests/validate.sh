#!/bin/sh
# Installs into a DESTDIR and checks the installed desktop entry, AppStream
# metainfo and icons.
# Usage: validate.sh BUILD-DIR FULL-BINDIR FULL-LIBEXECDIR FULL-DATADIR
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dest="$work/dest"
DESTDIR="$dest" cmake --install "$build" >/dev/null
share="$dest$4"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

[ -x "$dest$2/grandipeti" ] || fail "no launcher in the bin folder"
[ -x "$dest$3/grandipeti/grandipeti" ] || fail "no program in the libexec folder"
[ -d "$share/grandipeti" ] || fail "no data folder"

for entry in grandipeti grandipeti-contenu; do
    desktop-file-validate "$share/applications/$entry.desktop" ||
        fail "desktop-file-validate $entry.desktop"
    icon=$(sed -n 's/^Icon=//p' "$share/applications/$entry.desktop")
    [ -e "$share/icons/hicolor/scalable/apps/$icon.svg" ] ||
        fail "$entry.desktop: no icon $icon in the theme"
done
[ -x "$dest$2/grandipeti-contenu" ] || fail "no teachers' tool in the bin folder"
appstreamcli validate --no-net --explain \
    "$share/metainfo/org.grandipeti.Grandipeti.metainfo.xml" || fail "appstreamcli validate"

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
