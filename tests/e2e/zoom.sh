#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on the screen it is given (see with-desktop.sh), looked at from
# screenshots only:
#   zoom.sh PROGRAM DATADIR
# - the menu's content fills the screen: where its banner appears
#   tells the factor it is drawn at; on a screen larger than the layout it
#   spans at least 85% of the largest size that fits the screen, on an
#   800 x 600 screen it is the layout's own size (the exercise windows bind
#   the one factor: the menu reaches 85% from 1920 x 1080 on, 75% below);
# - a click where exercise 1's entry appears opens it, drawn at the same
#   factor (where its violet "MAJUSCULE" appears tells), filling as much
#   and no more than the README's factor for the screen;
# - clicks where "Choisir une lettre au hasard" and the answers appear answer
#   one letter right, and the first star of the star row lights.
# With QT_SCALE_FACTOR set, as a user sets it, the windows are drawn at Qt's
# factor, not the program's: the menu and exercise 1 at that factor, each in
# the middle of the screen, and the exercise's scene going on to the
# screen's left and right edges (no bare grey).
set -u
program=$(realpath "$1")
datadir=$2
# shellcheck source=program-run.sh
. "$(dirname "$0")/program-run.sh"

# shellcheck source=screen.sh
. "$(dirname "$0")/screen.sh"
echo "screen ${screen_w}x$screen_h"

# The layout's own boxes of those colours (measured at the layout's size):
# the menu's banner, and exercise 1's violet answer "MAJUSCULE".
menu_box="109 29 623 95" # left top width height
band_box="562 274 115 24"

qt_factor=${QT_SCALE_FACTOR:-}

# At Qt's factor set by the user: that factor, and the layout's box in the
# middle across (down, the title bar takes its share: a looser bound).
check_centred() { # name factor_line layout_w layout_h
    awk -v n="$1" -v line="$2" -v w="$3" -v h="$4" -v want="$qt_factor" -v sw="$screen_w" \
        -v sh="$screen_h" 'BEGIN {
        split(line, f, " ")
        left = f[2]; right = sw - (f[2] + f[1] * w); top = f[3]; below = sh - (f[3] + f[1] * h)
        printf "%s: factor %.3f (Qt %s), %d left and %d right of it, %d above and %d below\n",
            n, f[1], want, left, right, top, below
        if (f[1] < want - 1 / 32 || f[1] > want + 1 / 32) exit 1
        if (left - right > 8 || right - left > 8) exit 1
        exit (top - below > 64 || below - top > 64) ? 1 : 0 }'
}

# The factor must be the layout's own on a screen the size of the layout,
# and fill the given share of the largest that fits on a larger one. A box
# measured on a screenshot is whole device pixels, its edges rounded to the
# nearest: up to one pixel short of the factor times its layout width (623
# at 1.6875 is 1051.3, which shows as 1051), which the share allows for.
check_fill() { # name factor layout_w layout_h least_share measured_box_layout_w
    awk -v n="$1" -v f="$2" -v w="$3" -v h="$4" -v least="$5" -v box="$6" -v sw="$screen_w" \
        -v sh="$screen_h" 'BEGIN {
        most = sw / w; if (sh / h < most) most = sh / h
        if (most < 1) most = 1
        share = (f + 1 / box) / most
        printf "%s: factor %.3f, %.0f%% of the largest that fits (%.3f)\n", n, f, 100 * share, most
        if (sw <= 800) exit (f > 0.995 && f < 1.005) ? 0 : 1
        exit share >= least ? 0 : 1 }'
}

cp -r "$datadir"/. "$work/" 2>/dev/null
(cd "$work" && exec "$program") >"$work/program.log" 2>&1 &
pid=$!
for _ in $(seq 300); do
    xdotool search --onlyvisible --name '^Grandipeti$' >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 2

shot menu
measured=$(box_of menu '#07EBBD')
echo "menu banner on screen: $measured"
menu=$(factor_of "$measured" "$menu_box")
# One factor serves every window, and the exercise windows are the larger:
# on a screen less wide than 16:9 the menu cannot reach 85% of its own
# largest size. From 1920 x 1080 on it must.
menu_least=0.75
[ "$screen_w" -ge 1920 ] && [ "$screen_h" -ge 1080 ] && menu_least=0.85
if [ -n "$qt_factor" ]; then
    # The banner's box, from the content's corner: where the content lies.
    check_centred "menu" "$menu" 785 544 || fail "the menu's content is not in the middle"
else
    check_fill "menu" "${menu%% *}" 785 544 "$menu_least" 623 || fail "the menu does not fill the screen"
fi

# Exercise 1 from its entry (the middle of the green bar).
read -r x y < <(screen_at "$menu" 180 196)
xdotool mousemove "$x" "$y" click 1
sleep 2
shot exercise
measured=$(box_of exercise '#8000FF')
echo "exercise 1 violet answer on screen: $measured"
band=$(factor_of "$measured" "$band_box")
if [ -n "$qt_factor" ]; then
    check_centred "exercise 1" "$band" 800 600 || fail "exercise 1 is not in the middle"
    # Halfway down, at the screen's left and right edges: the scene, not the
    # window's bare grey (#EFEFEF) nor black.
    for x in 2 $((screen_w - 3)); do
        colour=$(convert "$work/exercise.png" -format "%[hex:p{$x,$((screen_h / 2))}]" info:)
        echo "exercise 1 at $x,$((screen_h / 2)): #$colour"
        case $colour in EFEFEF* | 000000*) fail "exercise 1 shows a bare margin at $x" ;; esac
    done
else
    check_fill "exercise 1" "${band%% *}" 800 600 0.85 115 || fail "exercise 1 does not fill the screen"
fi
# And no larger than the factor the README gives for the screen, the largest
# in sixteenths that fits: a step more would cut the window's foot on a
# desktop with a panel. Half a step of slack for what a screenshot measures.
case ${screen_w}x$screen_h in
800x600) most_factor=1 ;;
1366x768) most_factor=1.125 ;;
1920x1080) most_factor=1.6875 ;;
*) most_factor="" ;;
esac
if [ -n "$most_factor" ] && [ -z "$qt_factor" ]; then
    awk -v f="${band%% *}" -v most="$most_factor" 'BEGIN { exit f <= most + 1 / 32 ? 0 : 1 }' ||
        fail "exercise 1 is drawn at ${band%% *}, more than $most_factor"
fi

# The first star's place, before any answer.
read -r sx sy < <(screen_at "$band" 144 472)
read -r ex ey < <(screen_at "$band" 177 505)
star_crop="$((ex - sx))x$((ey - sy))+$sx+$sy"
convert "$work/exercise.png" -crop "$star_crop" "$work/star-before.png"

# A letter drawn, then an answer: "MAJUSCULE" and "MINUSCULE" by turns, a new
# letter each time (a wrong answer takes both away until the next letter),
# until one is right. Twelve wrong guesses in a row would come once in 4096 runs.
lit() {
    shot answered
    convert "$work/answered.png" -crop "$star_crop" "$work/star-after.png"
    # The pixels that differ at all, counted alike by ImageMagick 6 and 7
    # (whose "compare -metric AE" weighs a pixel by how much it differs).
    changed=$(convert "$work/star-before.png" "$work/star-after.png" -compose difference \
        -composite -colorspace gray -threshold 0 -format '%[fx:round(mean*w*h)]' info: 2>&1)
    echo "star pixels changed: $changed"
    [ "$changed" -gt $(((ex - sx) * (ey - sy) / 4)) ] 2>/dev/null
}
answered=no
for try in $(seq 12); do
    read -r x y < <(screen_at "$band" 612 160)
    xdotool mousemove "$x" "$y" click 1
    sleep 0.3
    if [ $((try % 2)) -eq 1 ]; then read -r x y < <(screen_at "$band" 618 285)
    else read -r x y < <(screen_at "$band" 618 325); fi
    xdotool mousemove "$x" "$y" click 1
    if lit; then answered=yes; break; fi
done
[ "$answered" = yes ] || fail "no star lit after twelve answers, one at least right"
[ -n "${E2E_SCREENSHOT:-}" ] && cp "$work/answered.png" "$E2E_SCREENSHOT"
kill "$pid"
wait "$pid" 2>/dev/null
pid=""
echo "PASS"
