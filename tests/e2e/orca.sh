#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program as a blind child meets it: the screen reader Orca runs,
# the program is driven by the keyboard alone, and what Orca says is read
# back from its debug log. In the X display it is given (with-desktop.sh):
#   orca.sh PROGRAM DATADIR
# Orca, its speech server and the buses are the test's own: a session bus,
# the accessibility bus with the screen reader told on, speech-dispatcher
# with eSpeak NG whose sound goes to libao's null driver (no sound server,
# no sound card), and Orca in French with its settings, its log and every
# file it writes in a folder of the test. orca.py plays the program and
# its exit status is the script's. ORCA_DEBUG_LOG=FILE keeps Orca's log.
set -u
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
datadir=$(realpath "$2")
work=$(mktemp -d)
pids=()
orca=""
cleanup() {
    local i
    [ -n "$orca" ] && stop_orca
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "orca: $*"; exit 1; }

# Nothing of the user's: Orca writes its settings in XDG_DATA_HOME, the
# speech server reads its own from XDG_CONFIG_HOME and libao's from HOME.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/run XDG_CONFIG_DIRS=$work/no-school
export GSETTINGS_BACKEND=memory
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME/orca" "$XDG_CACHE_HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset SPEECHD_ADDRESS SPEECHD_SOCKET PULSE_SERVER QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_QPA_PLATFORM

# shellcheck source=accessibility-bus.sh
. "$here/accessibility-bus.sh"
start_accessibility_bus || fail "the accessibility bus did not start"

# What a desktop says when its screen reader is on, and what the program's
# toolkit asks at start-up before it puts its widgets on the bus.
a11y_status() { # property
    dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Get string:org.a11y.Status "string:$1" 2>/dev/null
}
if ! a11y_status ScreenReaderEnabled | grep -q true; then
    dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
        variant:boolean:true >/dev/null || fail "the screen reader could not be told on"
fi
a11y_status ScreenReaderEnabled | grep -q true || fail "the bus does not say the screen reader is on"

# The speech server: eSpeak NG speaks for real, into libao's null driver.
# It is started here, on a socket of the test's, and no client may start
# another (SPEECHD_CMD): a stray one would outlive the test.
speechd_conf=$XDG_CONFIG_HOME/speech-dispatcher
mkdir -p "$speechd_conf/modules" "$work/speech-log"
cp /etc/speech-dispatcher/modules/espeak-ng.conf "$speechd_conf/modules/"
cat >"$speechd_conf/speechd.conf" <<EOF
LogLevel 3
LogDir "$work/speech-log"
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "fr"
DisableAutoSpawn
EOF
printf 'default_driver=null\nquiet\n' >"$HOME/.libao"
socket=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
mkdir -p "$(dirname "$socket")"
speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
    --socket-path "$socket" --config-dir "$speechd_conf" --log-dir "$work/speech-log" \
    >"$work/speech-dispatcher.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$socket" ] && break; sleep 0.1; done
if [ ! -S "$socket" ]; then
    cat "$work/speech-dispatcher.out" "$work/speech-log"/* 2>/dev/null
    fail "speech-dispatcher did not start"
fi
export SPEECHD_ADDRESS=unix_socket:$socket SPEECHD_CMD=/bin/false

# Orca's settings: a French voice, no braille display to look for, and no
# echo of the keys pressed (the transcript is what the program makes Orca
# say). Its messages are in French through gettext, which needs no locale
# installed; the locale itself where the machine has one.
cat >"$XDG_DATA_HOME/orca/user-settings.conf" <<'EOF'
{
    "general": {
        "enableBraille": false,
        "enableSound": false,
        "enableKeyEcho": false,
        "enablePrintableKeys": false,
        "enableEchoByCharacter": false,
        "enableEchoByWord": false,
        "enableEchoBySentence": false,
        "enableTutorialMessages": false,
        "firstStart": false
    },
    "profiles": {
        "default": {
            "profile": ["Default", "default"],
            "voices": {
                "default": {"established": false, "family": {"lang": "fr", "dialect": "FR"}},
                "uppercase": {"average-pitch": 7.0, "family": {"lang": "fr", "dialect": "FR"}},
                "hyperlink": {"established": false, "family": {"lang": "fr", "dialect": "FR"}},
                "system": {"established": false, "family": {"lang": "fr", "dialect": "FR"}}
            }
        }
    },
    "pronunciations": {},
    "keybindings": {}
}
EOF
# Orca writes its debug log through a buffer it never flushes: the last
# words said would wait there. Orca loads this file at start-up.
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'EOF'
from orca import debug
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
EOF
orca_env=(LANGUAGE=fr)
if locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then
    orca_env+=(LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8)
fi

# Orca refuses to start beside another Orca of the same user (a test run
# next to this one, or the developer's own): in a process namespace of its
# own it sees no other.
orca_log=$work/orca-debug.log
alone=()
unshare --pid --fork --mount-proc true 2>/dev/null && alone=(unshare --pid --fork --mount-proc)
env "${orca_env[@]}" "${alone[@]}" orca --debug-file="$orca_log" >"$work/orca.out" 2>&1 &
orca=$!
# Orca's event loop runs in C: its handler for SIGTERM waits for the next
# event on the bus, and there is none once the buses are gone. So it goes
# first, and is killed when it has not ended within three seconds. Under
# unshare, Orca is the namespace's first process, unshare's child.
stop_orca() {
    local target=$orca _
    [ ${#alone[@]} -gt 0 ] && target=$(pgrep -P "$orca" | head -n 1)
    [ -n "$target" ] && kill "$target" 2>/dev/null
    for _ in $(seq 30); do kill -0 "$orca" 2>/dev/null || break; sleep 0.1; done
    [ -n "$target" ] && kill -KILL "$target" 2>/dev/null
    kill "$orca" 2>/dev/null
    wait "$orca" 2>/dev/null
    orca=""
}
# Ready once it has said it is on and its event loop is starting (Orca 43
# and Orca 48 say it each their way): by then
# its listeners are on the accessibility bus.
ready=no
for _ in $(seq 600); do
    if grep -qE "ORCA: Starting (ATSPI registry|Atspi main event loop)" "$orca_log" 2>/dev/null &&
        grep -q "SPEECH OUTPUT:" "$orca_log"; then
        ready=yes
        break
    fi
    kill -0 "$orca" 2>/dev/null || break
    sleep 0.1
done
if [ "$ready" != yes ]; then
    cat "$work/orca.out"
    tail -n 40 "$orca_log" 2>/dev/null
    fail "Orca did not start"
fi
# Its first words went to the speech server, not only to its log.
if ! grep -q "SPEECH DISPATCHER: Speaking" "$orca_log" ||
    grep -q "Speech Dispatcher service failed to connect" "$orca_log"; then
    grep -m 5 "SPEECH" "$orca_log"
    fail "Orca does not speak through speech-dispatcher"
fi

/usr/bin/python3 "$here/orca.py" "$program" "$datadir" "$orca_log"
status=$?
# ORCA_DEBUG_LOG=FILE keeps Orca's whole log, to read what it made of each event.
[ -n "${ORCA_DEBUG_LOG:-}" ] && cp "$orca_log" "$ORCA_DEBUG_LOG"
kill -0 "$orca" 2>/dev/null || echo "orca: Orca had ended before the test did: $(tail -n 5 "$work/orca.out")"
exit "$status"
