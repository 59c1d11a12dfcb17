#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The voice heard from the real program, on a sound server of the test's
# own (PulseAudio with a null sink, whose monitor is recorded), in the
# window system it is given (see with-desktop.sh):
#   voice.sh PROGRAM DATADIR            the test
#   voice.sh PROGRAM DATADIR bench N    the figures for make bench
# The test: with --voix, a click on "Choisir une lettre au hasard" in
# exercise 1 is heard; with --sans-voix, the same click gives silence and
# nothing of eSpeak NG, PulseAudio or the voice's module is mapped. Then, by
# ear (voice-play.py, which compares what is heard with the phrases rendered
# by voice-render): exercise 1 played from the greeting to a right answer,
# each step heard saying its phrase; and the help, closed in the middle of
# its reading, silent within 100 ms of the click on its "OK".
# The figures: from that click to the first audible sample, the median and
# spread of N (voice-heard.py); and the peak resident memory of the program
# after those clicks, with the voice on and off ("peak --voix <KiB>").
# VOICE_RENDER names the voice-render tool (by default the one built beside
# PROGRAM).
set -u
program=$(realpath "$1")
datadir=$2
mode=${3:-test}
runs=${4:-1}
here=$(dirname "$(realpath "$0")")
# shellcheck source=program-run.sh
. "$here/program-run.sh"
# shellcheck source=sound-server.sh
. "$here/sound-server.sh"
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$sound" ] && kill "$sound" 2>/dev/null; rm -rf "$work"' EXIT
start_sound_server || fail "no sound server"
# The by-ear checks need the renderer, which only a build has: the installed
# package's own test (debian/tests) hears --voix and --sans-voix alone.
VOICE_RENDER=${VOICE_RENDER:-$(dirname "$program")/tests/voice-render}
if [ -x "$VOICE_RENDER" ]; then export VOICE_RENDER
else unset VOICE_RENDER
fi

# shellcheck source=screen.sh
. "$here/screen.sh"

# Runs the program with the voice switch given, opens exercise 1, waits for
# its opening words to end, then listens to clicks on the draw button.
listen() { # switch runs
    mkdir -p "$work/data"
    cp -r "$datadir"/. "$work/data/" 2>/dev/null
    (cd "$work/data" && exec "$program" "$1") >"$work/program.log" 2>&1 &
    pid=$!
    for _ in $(seq 300); do
        xdotool search --onlyvisible --name '^Grandipeti$' >/dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 2
    shot menu
    local menu band x y
    menu=$(factor_of "$(box_of menu '#07EBBD')" "109 29 623 95")
    read -r x y < <(screen_at "$menu" 180 196)
    xdotool mousemove "$x" "$y" click 1
    sleep 2
    shot exercise
    band=$(factor_of "$(box_of exercise '#8000FF')" "562 274 115 24")
    read -r x y < <(screen_at "$band" 612 160)
    "$here/voice-heard.py" "$x" "$y" "$2"
    local heard=$?
    # What of the voice the running program has mapped.
    mapped=$(grep -cE 'espeak|libpulse|grandipeti-voice' "/proc/$pid/maps")
    peak=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null
    pid=""
    return $heard
}

if [ "$mode" = bench ]; then
    echo "voice: from the click on \"Choisir une lettre au hasard\" to the first audible sample"
    listen --voix "$runs" || fail "the voice was not heard at every click"
    echo "peak --voix $peak"
    listen --sans-voix 1 >/dev/null
    echo "peak --sans-voix $peak"
    exit 0
fi

echo "--voix:"
listen --voix 1 || fail "the click was not heard with --voix"
[ "$mapped" -gt 0 ] || fail "the voice's libraries are not mapped with --voix"
grep -q "la voix se tait" "$work/program.log" && fail "the voice was silenced"
echo "--sans-voix:"
listen --sans-voix 1
[ $? -eq 3 ] || fail "something was heard with --sans-voix"
[ "$mapped" -eq 0 ] || fail "the voice's libraries are mapped with --sans-voix"
# Both parts run whatever the first gives: each tells its own faults.
if [ -z "${VOICE_RENDER:-}" ]; then
    echo "no voice-render beside the program: the checks by ear are left out"
    echo "PASS"
    exit 0
fi
echo "exercise 1 by ear:"
"$here/voice-play.py" "$program" "$datadir" "$work" exercise1
played=$?
echo "the help closed while read:"
"$here/voice-play.py" "$program" "$datadir" "$work" help
closed=$?
[ "$played" -eq 0 ] || fail "exercise 1 was not heard as played"
[ "$closed" -eq 0 ] || fail "the help was not heard as it should"
echo "PASS"
