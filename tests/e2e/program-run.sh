# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that start the program in a real window (play.sh,
# zoom.sh): a work folder that goes away with the script, the program's
# process id (pid, killed if still running at the end), and fail(), which
# shows the program's output (work/program.log).
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    echo "--- program output"; cat "$work/program.log" 2>/dev/null
    exit 1
}
