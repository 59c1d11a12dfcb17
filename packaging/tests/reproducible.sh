#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two builds of the binary packages that must give the same bytes:
#   first   as a distribution builds it, the tests run, in OUTDIR/first,
#           umask 022, C.UTF-8, UTC, the real clock;
#   second  without the tests (nocheck), in a longer path elsewhere under
#           OUTDIR, umask 002, French locale, another time zone, the clock
#           398 days ahead (faketime).
# Every .deb of the first build is compared with the second's; where they
# differ diffoscope tells how (OUTDIR/diffoscope-NAME.txt). Exit status 0 when
# every .deb is byte-identical.
#   packaging/tests/reproducible.sh OUTDIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 OUTDIR" >&2; exit 2; }
top=$(cd "$(dirname -- "$0")/../.." && pwd -P)
mkdir -p "$1"
out=$(cd "$1" && pwd -P)
first="$out/first"
second="$out/second/built somewhere else entirely/again"
rm -rf "$first" "$out/second" "$out"/diffoscope-*.txt
mkdir -p "$first" "$second"

# The French locale, made for the second build alone (LOCPATH) rather than
# added to the system's.
locales="$out/locales"
mkdir -p "$locales"
localedef -i fr_FR -f UTF-8 "$locales/fr_FR.UTF-8" 2>/dev/null ||
    [ -d "$locales/fr_FR.UTF-8" ] || { echo "reproducible: localedef fr_FR.UTF-8 failed" >&2; exit 1; }

echo "reproducible: first build (with its tests) in $first"
(umask 022 && env LC_ALL=C.UTF-8 TZ=UTC "$top/packaging/build-deb.sh" "$first") \
    >"$out/first.log" 2>&1 || { tail -n 60 "$out/first.log"; exit 1; }
echo "reproducible: second build (nocheck, umask 002, fr_FR.UTF-8, Pacific/Auckland, +398 days) in $second"
(umask 002 && env LOCPATH="$locales" LC_ALL=fr_FR.UTF-8 LANG=fr_FR.UTF-8 TZ=Pacific/Auckland \
    DEB_BUILD_OPTIONS=nocheck faketime -f +398d "$top/packaging/build-deb.sh" "$second") \
    >"$out/second.log" 2>&1 || { tail -n 60 "$out/second.log"; exit 1; }

differ=0
for deb in "$first"/*.deb; do
    name=$(basename "$deb")
    if [ ! -f "$second/$name" ]; then
        echo "reproducible: the second build made no $name"
        differ=$((differ + 1))
    elif cmp -s "$deb" "$second/$name"; then
        echo "reproducible: $name identical ($(sha256sum <"$deb" | cut -c1-16)...)"
    else
        echo "reproducible: $name DIFFERS, see $out/diffoscope-$name.txt"
        diffoscope --text "$out/diffoscope-$name.txt" "$deb" "$second/$name" >/dev/null 2>&1 || true
        head -n 40 "$out/diffoscope-$name.txt"
        differ=$((differ + 1))
    fi
done
exit "$differ"
