#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program ends promptly whatever its sound server does, in the window
# system it is given (with-desktop.sh, with a window manager):
#   voice-ends.sh PROGRAM DATADIR
# For a server stopped (SIGSTOP) in the middle of a phrase, a server killed
# then, and a sink that takes nothing more (suspended), the program starts
# with the voice and reads its help aloud; the server fails so; a click on
# the help's text has the reading start again, a new phrase cutting in; the
# window manager closes the main window, and the program must have ended
# within 2 seconds. Then, with a working server again, the next start is
# heard and ends as promptly.
set -u
program=$(realpath "$1")
datadir=$2
here=$(dirname "$(realpath "$0")")
# shellcheck source=program-run.sh
. "$here/program-run.sh"
# shellcheck source=sound-server.sh
. "$here/sound-server.sh"
trap '[ -n "$sound" ] && kill -CONT "$sound" 2>/dev/null; [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; [ -n "$sound" ] && kill "$sound" 2>/dev/null; rm -rf "$work"' EXIT

mkdir -p "$work/data"
cp -r "$datadir"/. "$work/data/"

# A fresh sound server of the test's own.
restart_sound_server() {
    [ -n "$sound" ] && { kill -CONT "$sound"; kill -9 "$sound"; wait "$sound"; } 2>/dev/null
    rm -rf "$work/run" "$work/home"
    start_sound_server || fail "no sound server"
}

# Waits until the sink plays something audible, for at most 10 s.
heard() {
    timeout 10 parec -d grandipeti.monitor --raw --format=s16le --channels=1 --rate=16000 \
        --latency-msec=10 | python3 -c '
import sys
while True:
    data = sys.stdin.buffer.read(320)
    if not data:
        sys.exit(1)
    if any(abs(int.from_bytes(data[i:i + 2], "little", signed=True)) > 200
           for i in range(0, len(data) - 1, 2)):
        sys.exit(0)'
}

# Starts the program with the voice and has it read its help, a long text
# (AIDE has the focus as the menu opens), until the reading is heard.
start_speaking() {
    local window=""
    (cd "$work/data" && exec "$program" --voix) >"$work/program.log" 2>&1 &
    pid=$!
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name '^Grandipeti$' 2>/dev/null | head -1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no menu"
    sleep 1
    xdotool windowactivate --sync "$window" key space 2>/dev/null
    xdotool search --sync --onlyvisible --name '^AIDE$' >/dev/null 2>&1
    sleep 0.5
    heard || fail "the help was not heard"
}

# A click on the help's text: its reading starts again, cutting in.
read_again() {
    local help x y
    help=$(xdotool search --onlyvisible --name '^AIDE$' 2>/dev/null | head -1)
    [ -n "$help" ] || return
    eval "$(xdotool getwindowgeometry --shell "$help")"
    x=$((X + 100)) y=$((Y + 60))
    xdotool mousemove "$x" "$y" click 1
    sleep 0.5
}

# Closes the main window as the window manager's close box does, and prints
# how long the program took to end after it (at most 5 s are waited).
close_and_time() {
    local start now
    start=$(date +%s%N)
    wmctrl -F -c Grandipeti
    while kill -0 "$pid" 2>/dev/null; do
        now=$(date +%s%N)
        [ $(((now - start) / 1000000)) -gt 5000 ] && break
        sleep 0.02
    done
    now=$(date +%s%N)
    if kill -0 "$pid" 2>/dev/null; then
        echo "still running after 5 s; its threads:"
        gdb -batch -p "$pid" -ex "thread apply all bt 8" 2>/dev/null | grep -E '^(Thread|#)' | head -40
        kill -9 "$pid"
        pid=""
        return 1
    fi
    wait "$pid" 2>/dev/null
    pid=""
    echo "$(((now - start) / 1000000))"
}

failures=0
check_ends() { # what
    local ms
    ms=$(close_and_time) || { echo "$1: the program did not end"; echo "$ms"; failures=$((failures + 1)); return; }
    if [ "$ms" -le 2000 ]; then
        echo "$1: ended $ms ms after its window closed"
    else
        echo "$1: ended only $ms ms after its window closed (more than 2 s)"
        failures=$((failures + 1))
    fi
}

restart_sound_server
start_speaking
sleep 0.5
kill -STOP "$sound"
sleep 0.5
read_again
check_ends "sound server stopped in a phrase"
kill -CONT "$sound"

restart_sound_server
start_speaking
sleep 0.5
kill -9 "$sound"
wait "$sound" 2>/dev/null
sound=""
sleep 0.5
read_again
check_ends "sound server killed in a phrase"

restart_sound_server
start_speaking
sleep 0.5
pactl suspend-sink grandipeti 1
sleep 0.5
read_again
check_ends "sink suspended in a phrase"
pactl suspend-sink grandipeti 0

restart_sound_server
start_speaking
check_ends "the next start, the server working"
grep -q "la voix se tait" "$work/program.log" && fail "the voice was silenced on the next start"

[ "$failures" -eq 0 ] || fail "$failures of 4 ends were not prompt"
echo "PASS"
