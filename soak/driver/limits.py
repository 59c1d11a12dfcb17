# SPDX-License-Identifier: GPL-3.0-or-later
"""How long the soak waits for the program, and the bounds it holds it to."""


HANG_SECONDS = 2.0
SAMPLE_SECONDS = 5.0
SHARED_SLACK_MIB = 1.0
STARTUP_SECONDS = 90.0


# How long a life's first visit of every window and champion dialog may
# take: some 20 s on a quiet machine, more when files swapped in break the
# exercises for a while.
TOUR_SECONDS = 180.0


# How long the program and the window manager are given to hand the focus
# on after the last input, before an Alt+F4 that must not reach the main
# window.
SETTLE_SECONDS = 0.3

# How long the program is given to handle the input sent before an Alt+F4,
# told by a pointer move sent after it: past this, the Alt+F4 is not sent.
MOVE_HANDLED_SECONDS = 3.0


# Memory growth per hour is judged on lives at least this long. The first
# minutes of a life load fonts and code for the first time, up to about
# 1 MiB in all; over a shorter life that one-off reads as several MiB per
# hour.
JUDGED_LIFE_MINUTES = 30.0


# A life ends well when the program is gone within this long of the probe
# seeing its main window close or its event loop end; past it, the end is a
# hang, whatever the program is waiting for (the sound server, a thread).
END_SECONDS = 5.0


# The share of a run spent with the machine loaded, in periods of one to
# three minutes, and the busy loops a core that load it: timing faults (an
# event that comes late, a reply slow to come) show there.
LOAD_SHARE = 0.25
LOAD_PER_CORE = 2
