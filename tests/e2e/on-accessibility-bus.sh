#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a desktop accessibility bus of its own, in the X display
# it is given (with-desktop.sh):
#   on-accessibility-bus.sh COMMAND ARGS...
# A session bus of its own carries the accessibility bus (at-spi2-core), and
# Qt's bridge talks to it whether or not a screen reader has asked the
# desktop for it. The command's exit status is the script's.
set -u
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
}
trap cleanup EXIT

# shellcheck source=accessibility-bus.sh
. "$(dirname "$0")/accessibility-bus.sh"
if ! start_accessibility_bus; then
    echo "on-accessibility-bus: the accessibility bus did not start"
    exit 1
fi

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_QPA_PLATFORM
"$@"
