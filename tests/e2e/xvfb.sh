# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run programs on an X server of their own
# (with-desktop.sh, bench/run-bench.sh): a work folder and the processes
# started (pids) that go away with the script, start_xvfb and wait_for_wm.
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=xserver.sh
. "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"

# start_xvfb SIZE: Xvfb at SIZE (WxH) on a display of its own, DISPLAY set to
# it, its output in work/xvfb.log, gone with the script.
start_xvfb() {
    start_x_server "$1" "$work/xvfb.log" || return 1
    pids+=("$xserver_pid")
}

# Waits for a window manager to announce itself on the display. A loaded
# machine (the suites run two at a time) may take its time.
wait_for_wm() {
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    return 1
}
