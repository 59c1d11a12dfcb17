# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by every script that starts an X server for a test, a benchmark or
# the screenshots: start_x_server SIZE LOG starts Xvfb at SIZE (WxH, 24 bits)
# on a display it finds free itself (-displayfd: it takes the first display
# whose socket no other server holds, whether that server left a lock file or
# not), exports DISPLAY for it and sets xserver_pid. Its output goes to LOG.
# Fails when the server has not said its display within 30 s, so a test never
# takes another session's server for its own.
start_x_server() {
    local said n
    said=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$said" >"$2" 2>&1 &
    xserver_pid=$!
    for _ in $(seq 300); do
        if [ "$(wc -l <"$said")" -ge 1 ]; then
            n=$(head -n 1 "$said")
            rm -f "$said"
            export DISPLAY=:$n
            return 0
        fi
        kill -0 "$xserver_pid" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$said"
    kill "$xserver_pid" 2>/dev/null
    return 1
}
