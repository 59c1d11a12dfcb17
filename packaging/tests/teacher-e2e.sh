#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# From the desktop alone: installs the build into a DESTDIR, opens the
# teachers' window under Xvfb and openbox as its desktop entry does, types a
# word with an accent and reads its remark, makes it every line of the list,
# saves for oneself, then starts grandipeti as its desktop entry does and reads
# the word drawn in exercise 3. Texts are read back through the X selections.
# Usage: teacher-e2e.sh BUILD-DIR FULL-BINDIR FULL-DATADIR
set -u
build=$1
work=$(mktemp -d)
xvfb="" wm="" editor="" program=""
# shellcheck disable=SC2317 # run by the trap
cleanup() {
    for pid in $program $editor $wm $xvfb; do kill "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
dest="$work/dest"
DESTDIR="$dest" cmake --install "$build" >/dev/null || exit 1
bin="$dest$2"

fail() {
    echo "FAIL: $*"
    [ -n "${E2E_SCREENSHOT:-}" ] && import -window root "$E2E_SCREENSHOT"
    echo "openbox: $(kill -0 "$wm" 2>&1 && echo running); focus: $(xdotool getwindowfocus getwindowname 2>&1)"
    for log in "$work"/*.log; do echo "--- $log"; cat "$log"; done
    exit 1
}

# The clicks below are at the layout's own places: the program at its own
# size, as GRANDIPETI_ZOOM=1 asks (zoom.sh plays the program drawn larger).
export GRANDIPETI_ZOOM=1
# shellcheck source=../../tests/e2e/xserver.sh
. "$(dirname "$0")/../../tests/e2e/xserver.sh"
start_x_server 1024x768 "$work/xvfb.log" || fail "Xvfb did not start"
xvfb=$xserver_pid
openbox >"$work/openbox.log" 2>&1 &
wm=$!
sleep 0.5
# A French keyboard: "é" and "è" are keys of their own, typed without remapping.
for _ in $(seq 20); do
    setxkbmap fr 2>/dev/null && setxkbmap -query | grep -q '^layout: *fr$' && break
    sleep 0.2
done
setxkbmap -query | grep -q '^layout: *fr$' || fail "no French keyboard map"

# A fresh account: nothing of the user's yet, a school folder with nothing in
# it, the installed files below the DESTDIR.
export HOME="$work/home"
export XDG_DATA_DIRS="$work/school"
export XDG_RUNTIME_DIR="$work/run"
export TMPDIR="$work/tmp"
unset XDG_DATA_HOME XDG_CONFIG_HOME QT_QPA_PLATFORM
mkdir -p "$HOME" "$work/school/grandipeti" "$TMPDIR"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# window TITLE-REGEX [EXCEPT]: waits for a visible window so titled.
window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -v -x "${2:-none}" | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

cd "$HOME" || exit 1
"$bin/grandipeti-contenu" >"$work/editor.log" 2>&1 &
editor=$!
teacher=$(window '^Grandipeti — mots et phrases$') || fail "no window for the teachers"
sleep 1

# The word list has the keyboard: one word with an accent replaces the list.
xdotool key ctrl+a
xdotool type --delay 50 "élève"
sleep 0.3
# Its remark, beside it: the remarks column follows the word list.
xdotool key Tab ctrl+a ctrl+c
sleep 0.3
remark=$(xclip -o -selection clipboard 2>/dev/null)
echo "remark: $remark"
case $remark in
*"« élève » ne peut pas être tapé par l'élève"*) ;;
*) fail "the remark beside élève is '$remark'" ;;
esac

# Every one of the 151 lines drawn is the new word, then "Enregistrer pour moi" (Ctrl+S).
xdotool key shift+Tab ctrl+a ctrl+c ctrl+End
xdotool key --delay 5 --repeat 150 Return ctrl+v
sleep 0.3
xdotool key ctrl+s
saved="$HOME/.local/share/grandipeti/Mot.txt"
for _ in $(seq 300); do [ -s "$saved" ] && break; sleep 0.1; done
[ -f "$saved" ] || fail "nothing saved in $saved"
lines=$(iconv -f WINDOWS-1252 -t UTF-8 "$saved" | tr -d '\r' | sort | uniq -c | sed 's/^ *//')
[ "$lines" = "151 élève" ] || fail "the saved list is not 151 times élève: $lines"
[ -f "$HOME/.local/share/grandipeti/adresse.adr" ] || fail "no adresse.adr saved"

# The child's program, as from the desktop menu: exercise 3, "Nouveau mot".
"$bin/grandipeti" >"$work/program.log" 2>&1 &
program=$!
menu=$(window '^Grandipeti$') || fail "no window titled Grandipeti"
"$bin/grandipeti" --dossiers |
    grep -qxF "Mot.txt : dossier personnel, $HOME/.local/share/grandipeti/Mot.txt" ||
    fail "grandipeti --dossiers does not name the teacher's Mot.txt: $("$bin/grandipeti" --dossiers)"
sleep 1
xdotool mousemove --window "$menu" 470 308 click 1
exercise=$(window '^Grandipeti$' "$menu") || fail "exercise 3 did not open"
sleep 1
xdotool mousemove --window "$exercise" 568 148 click 1
sleep 0.5
# The word box: three clicks select its line.
xdotool mousemove --window "$exercise" 460 196 click --repeat 3 --delay 80 1
sleep 0.3
drawn=$(xclip -o -selection primary 2>/dev/null)
echo "word drawn: $drawn"
[ "$drawn" = "élève" ] || fail "exercise 3 drew '$drawn', not élève"
[ -z "${E2E_SCREENSHOT:-}" ] || import -window root "$E2E_SCREENSHOT"

# The program closes as a child would close it, and leaves nothing behind.
wmctrl -i -c "$exercise"
wmctrl -i -c "$menu"
sleep 0.5
xdotool key Return # "Oui" in the quit confirmation, when asked
for _ in $(seq 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program" 2>/dev/null && fail "the program did not end"
program=""
left=$(find "$XDG_RUNTIME_DIR" "$TMPDIR" -mindepth 1 -name '*grandipeti*')
[ -z "$left" ] || fail "left behind: $left"
echo "teacher-e2e: passed"
