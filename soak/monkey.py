#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The soak run: a child hammering every key and button for a long time.

Starts the built program in its own Xvfb display with openbox, sends it
seeded random input through the real X server (xdotool, wmctrl, xclip), swaps
the files beside it every few seconds for good ones, hostile ones or none, and
watches for crashes, sanitizer reports, hangs, unexplained error boxes,
states no play can reach, and growth of memory and open files.

The program is observed through a read-only probe that Qt loads into it as a
generic plugin (soak/probe): the binary under test is the one that ships.

Every program start (a "life") gets its own seed, drawn from the run's seed
and printed; every action and file swap is written to a trace, and --replay
sends a trace's input again, verbatim. Every second life from the second
on runs with the voice on (--voix), heard by a sound server of the run's own
with a null sink; with --voice-first, every second life from the first on.
A quarter of the run, in periods of a few minutes, has the machine loaded
with two busy loops a core. A life whose program is still there 5 s after
its main window closed is a hang of its end, its stacks in the report.

The last line is "N passed, M failed"; the exit status is 0 only when every
check passed.
"""
import argparse
import os
import signal
import sys

from driver.soak import Soak


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--plugins", required=True, help="folder holding generic/ with the probe")
    parser.add_argument("--data", required=True, help="the good files to put beside the program")
    parser.add_argument("--minutes", type=float, default=60.0)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--sanitized", action="store_true")
    parser.add_argument("--suppressions", default=None)
    parser.add_argument("--logdir", default=None)
    parser.add_argument("--replay", default=None, help="a trace.jsonl to send again")
    parser.add_argument("--no-voice", action="store_true",
                        help="every life with the voice off (by default every second life "
                             "from the second on speaks)")
    parser.add_argument("--voice-first", action="store_true",
                        help="the voice on from the first life on, so that the long first "
                             "life, whose memory growth is judged, speaks")
    parser.add_argument("--no-load", action="store_true",
                        help="the machine never loaded (by default a quarter of the run has "
                             "two busy loops a core)")
    parser.add_argument("--display-number", type=int, default=None,
                        help="the X display to start Xvfb on (by default the first one that "
                             "no server holds)")
    parser.add_argument("--coverage-minutes", type=float, default=10.0,
                        help="shorter runs do not require every champion dialog")
    args = parser.parse_args()
    if args.logdir is None:
        args.logdir = os.path.join(os.getcwd(), "soak-logs")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(2))
    return Soak(args).run()


if __name__ == "__main__":
    sys.exit(main())
