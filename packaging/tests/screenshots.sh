#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the screenshots that scripts/screenshots makes (README.md shows
# them): each one is there, is an 800 x 600 PNG, the screen the program was
# captured on, and shows a picture rather than a flat or nearly empty screen.
# Usage: screenshots.sh [DIR]   (default: packaging/screenshots)
set -eu
dir=${1:-$(dirname -- "$0")/../screenshots}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for name in menu.png exercice1.png champion.png; do
    shot="$dir/$name"
    if [ ! -s "$shot" ]; then
        fail "$name is missing or empty"
        continue
    fi
    file "$shot" | grep -q "PNG image data, 800 x 600," ||
        fail "$name is not an 800 x 600 PNG: $(file -b "$shot")"
    # A real screen of the program has many colours (pictures, text).
    colours=$(identify -format '%k' "$shot")
    [ "$colours" -ge 64 ] || fail "$name has only $colours colours"
done

[ "$failures" -eq 0 ] && echo "screenshots: all present, 800 x 600"
exit "$failures"
