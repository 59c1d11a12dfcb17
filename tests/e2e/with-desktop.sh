#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command inside a real window system of its own:
#   with-desktop.sh openbox|xfwm4|kwin_x11|nowm|weston [WIDTHxHEIGHT] -- command args...
# - openbox, xfwm4, kwin_x11: Xvfb with that window manager (KDE's without
#   its compositor, which needs OpenGL);
# - nowm: Xvfb alone, as in kiosk and thin-client set-ups;
# - weston: weston nested in Xvfb through its x11 backend, which gives it a
#   seat with a keyboard and a pointer, and the command as a native Wayland
#   client (QT_QPA_PLATFORM=wayland).
# The command's exit status is the script's. Nothing forces activation: the
# window system does what it does.
# With DESKTOP_LOAD=N in the environment, N busy loops a core run beside the
# command, as on a school computer doing something else at the same time.
set -u
mode=$1
shift
size=1024x768
if [ "${1:-}" != "--" ]; then size=$1; shift; fi
[ "${1:-}" = "--" ] && shift

# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
if ! start_xvfb "$size"; then
    echo "with-desktop: Xvfb did not start"; cat "$work/xvfb.log"; exit 1
fi

# Starts the window manager given and waits for it; a window manager that has
# not come up (or died at start, as xfwm4 now and then does on a loaded
# machine) gets one more try, its first log shown.
start_wm() {
    local try
    for try in 1 2; do
        "$@" >"$work/wm.log" 2>&1 &
        pids+=($!)
        wait_for_wm && return 0
        echo "with-desktop: $1 did not start (try $try)"; tail -n 20 "$work/wm.log"
        kill "${pids[-1]}" 2>/dev/null
    done
    return 1
}

case $mode in
openbox)
    start_wm openbox || exit 1
    ;;
xfwm4)
    # xfwm4 keeps its settings in xfconf over D-Bus: give it a session bus.
    eval "$(dbus-launch --sh-syntax)"
    pids+=("$DBUS_SESSION_BUS_PID")
    start_wm xfwm4 --compositor=off || exit 1
    ;;
kwin_x11)
    # Its settings and runtime files in the work folder, not the user's.
    eval "$(dbus-launch --sh-syntax)"
    pids+=("$DBUS_SESSION_BUS_PID")
    mkdir -m 0700 "$work/runtime" "$work/config"
    XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config KWIN_COMPOSE=N \
        start_wm kwin_x11 || exit 1
    ;;
nowm)
    ;;
weston)
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    width=${size%x*}
    height=${size#*x}
    weston --backend=x11-backend.so --socket=wayland-test --width="$width" --height="$height" \
        --idle-time=0 >"$work/weston.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/wayland-test" ] && break; sleep 0.1; done
    if [ ! -S "$XDG_RUNTIME_DIR/wayland-test" ]; then
        echo "with-desktop: weston did not start"; cat "$work/weston.log"; exit 1
    fi
    sleep 0.5
    export WAYLAND_DISPLAY=wayland-test
    export QT_QPA_PLATFORM=wayland
    unset DISPLAY
    ;;
*)
    echo "with-desktop: unknown set-up $mode"; exit 2
    ;;
esac
[ "$mode" = weston ] || unset QT_QPA_PLATFORM

if [ "${DESKTOP_LOAD:-0}" -gt 0 ]; then
    # Each loop ends with this script, even one killed outright (a timeout).
    for _ in $(seq $((DESKTOP_LOAD * $(nproc)))); do
        sh -c "while kill -0 $$ 2>/dev/null; do :; done" &
        pids+=($!)
    done
fi

"$@"
status=$?
if [ "$status" -ne 0 ] && [ -s "$work/wm.log" ]; then
    echo "--- window manager log"; tail -n 20 "$work/wm.log"
fi
if [ "$status" -ne 0 ] && [ -s "$work/weston.log" ]; then
    echo "--- weston log"; tail -n 20 "$work/weston.log"
fi
exit "$status"
