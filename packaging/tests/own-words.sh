#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A child's session on the user's own words, in the X display it is given
# (see tests/e2e/with-desktop.sh, 800 x 600): the command given (the desktop
# entry's) starts in a folder without the files; the user's own Mot.txt and
# Moui.bmp lie in $XDG_DATA_HOME/grandipeti. Exercise 3 draws the user's word,
# the answer typed in capitals is judged right and the user's Moui.bmp shows;
# closed through the window manager, the program ends with status 0.
#   own-words.sh COMMAND
set -u
command=$1
# shellcheck source=../../tests/e2e/program-run.sh
. "$(dirname "$0")/../../tests/e2e/program-run.sh"

export HOME="$work/home"
export XDG_DATA_HOME="$HOME/.local/share"
export TMPDIR="$work/tmp"
# A desktop session has its runtime folder (without one, Qt itself makes
# $TMPDIR/runtime-$USER at every start, the bare window as much as this program).
export XDG_RUNTIME_DIR="$work/run"
export GRANDIPETI_ZOOM=1
unset XDG_DATA_DIRS QT_QPA_PLATFORM
mkdir -p "$XDG_DATA_HOME/grandipeti" "$work/empty" "$TMPDIR"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Every line the same word, so whatever the draw is the word is known.
awk 'BEGIN {for (i = 0; i < 151; i++) printf "lapin\r\n"}' >"$XDG_DATA_HOME/grandipeti/Mot.txt"
convert -size 79x63 xc:'#13579b' BMP3:"$XDG_DATA_HOME/grandipeti/Moui.bmp" ||
    fail "cannot draw Moui.bmp"

# window TITLE-REGEX [EXCEPT]: waits for a visible window so titled.
window() {
    local id
    for _ in $(seq 300); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -v -x "${2:-none}" | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
# own_face WINDOW: how many pixels of the window are the user's Moui.bmp colour.
own_face() {
    import -window "$1" "$work/shot.png" 2>/dev/null
    convert "$work/shot.png" -fill black +opaque '#13579b' -fill white -opaque '#13579b' \
        -format '%[fx:round(mean*w*h)]' info:
}

cd "$work/empty" || exit 1
# As the desktop entry's Exec line is run: the command alone, found on the PATH.
$command >"$work/program.log" 2>&1 &
pid=$!
menu=$(window '^Grandipeti$') || fail "no window titled Grandipeti"
sleep 1
xdotool mousemove --window "$menu" 470 308 click 1
exercise=$(window '^Grandipeti$' "$menu") || fail "exercise 3 did not open"
sleep 1
xdotool mousemove --window "$exercise" 568 148 click 1 # "Nouveau mot"
sleep 0.5
xdotool mousemove --window "$exercise" 460 196 click --repeat 3 --delay 80 1
sleep 0.3
drawn=$(xclip -o -selection primary 2>/dev/null)
[ "$drawn" = "lapin" ] || fail "exercise 3 drew '$drawn', not the user's lapin"
before=$(own_face "$exercise")
xdotool mousemove --window "$exercise" 564 264 click 1 # the answer box
xdotool type --delay 60 "LAPIN"
sleep 0.3
xdotool mousemove --window "$exercise" 288 352 click 1 # the mascot checks the answer
sleep 0.8
after=$(own_face "$exercise")
[ "${before:-0}" -lt 100 ] && [ "${after:-0}" -ge 4000 ] ||
    fail "the user's Moui.bmp did not show for the right answer ($before, then $after pixels)"

wmctrl -i -c "$exercise"
wmctrl -i -c "$menu"
sleep 0.5
xdotool key Return # "Oui" in the quit confirmation, when asked
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end"
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
# (dbus-1 is the session bus's own, made by the bus Qt starts without one.)
left=$(find "$TMPDIR" "$XDG_RUNTIME_DIR" "$work/empty" -mindepth 1 -not -path "$XDG_RUNTIME_DIR/dbus-1*" -print)
[ -z "$left" ] || fail "left behind: $left"
echo "own-words: passed"
