#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole session with the program told by ear, run by hand in a window
# system of its own (with-desktop.sh), as voice.sh is:
#   with-desktop.sh openbox 800x600 -- voice-session.sh PROGRAM DATADIR
# Gives voice-session.py a sound server of its own (a null sink recorded,
# sound-server.sh) and an accessibility bus (accessibility-bus.sh), and
# prints its tables: each exercise played to its champion, every action
# with the phrase heard after it. VOICE_RENDER names the voice-render tool
# (by default the one built beside PROGRAM).
set -u
program=$(realpath "$1")
datadir=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
# shellcheck source=program-run.sh
. "$here/program-run.sh"
# shellcheck source=sound-server.sh
. "$here/sound-server.sh"
pids=()
finish() {
    [ -n "$sound" ] && kill "$sound" 2>/dev/null
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
start_sound_server || fail "no sound server"
export VOICE_RENDER=${VOICE_RENDER:-$(dirname "$program")/tests/voice-render}
[ -x "$VOICE_RENDER" ] || fail "no voice-render at $VOICE_RENDER"
# shellcheck source=accessibility-bus.sh
. "$here/accessibility-bus.sh"
start_accessibility_bus || fail "the accessibility bus did not start"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/bin/python3 "$here/voice-session.py" "$program" "$datadir"
