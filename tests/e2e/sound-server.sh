# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced after program-run.sh by the scripts that listen to the program
# (voice.sh, voice-session.sh): start_sound_server starts a PulseAudio of the
# script's own, with a null sink "grandipeti" made the default, whose monitor
# the scripts record; its own runtime folder and home, and no settings files
# but the script's. Its process id is in `sound`, for the script's exit trap.
# Fails (status 1) when the server does not answer.
sound=""
start_sound_server() {
    : "${work:?sound-server.sh is sourced after program-run.sh}"
    export XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
    export XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/no-school"
    mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
    unset PULSE_SERVER
    local as_root=() _
    [ "$(id -u)" -eq 0 ] && as_root=(--system=false --disallow-exit)
    # No real-time scheduling nor CPU limit: on a loaded machine the kernel
    # kills a server whose real-time thread has run 200 ms without a pause
    # (RLIMIT_RTTIME), in the middle of a test.
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no "${as_root[@]}" \
        --realtime=no --high-priority=no --no-cpu-limit \
        -L "module-null-sink sink_name=grandipeti" -L module-native-protocol-unix \
        >"$work/pulseaudio.log" 2>&1 &
    # shellcheck disable=SC2034 # for the sourcing script's exit trap
    sound=$!
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    pactl info >/dev/null 2>&1 || { cat "$work/pulseaudio.log"; return 1; }
    pactl set-default-sink grandipeti
}
