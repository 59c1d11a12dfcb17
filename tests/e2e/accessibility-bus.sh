# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that need a desktop accessibility bus of their own:
# start_accessibility_bus starts a session bus and, on it, the accessibility
# bus of at-spi2-core, adds their processes to the caller's pids array, and
# fails (status 1) when the accessibility bus does not answer.
start_accessibility_bus() {
    local bus="" _
    eval "$(dbus-launch --sh-syntax)"
    pids+=("$DBUS_SESSION_BUS_PID")
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress 2>/dev/null) && [ -n "$bus" ] && return 0
        sleep 0.1
    done
    return 1
}
