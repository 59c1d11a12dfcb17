#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Listens to the test's sound server while the pointer clicks a point:
#   voice-heard.py X Y RUNS
# records the null sink's monitor (heard.Listener, which goes on reading on
# its own thread while the click happens) and, for each run, moves the
# pointer to X Y, waits for a second of silence, clicks there with xdotool
# (no pause of its own after the click: --delay 0) and prints the time from
# the click to the first audible sample ("heard 84 ms"), or "silence" when
# nothing is heard within four seconds. The click's moment is taken just
# before xdotool starts, so the figure counts xdotool's own start too. With
# more than one run, then the median and the spread ("median 23 ms over 15
# runs, 18-41 ms, 10-90 % 19-30 ms"). Exit status 0 when every run was
# heard, 3 when none was, 1 else. The recording's rate is the engine's when
# VOICE_RENDER names the voice-render tool.
import os
import statistics
import subprocess
import sys
import time

import heard

PATIENCE = 4.0


def main():
    x, y, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    rate = heard.Renderer().rate() if os.environ.get("VOICE_RENDER") else 22050
    listener = heard.Listener(rate).start()
    onsets = []
    try:
        for _ in range(runs):
            # The pointer first, as a child's hand comes to the button: what
            # the program says of the button pointed at ends before the click.
            subprocess.run(["xdotool", "mousemove", x, y], check=True)
            listener.wait_quiet(1.0)
            clicked = time.monotonic()
            click = subprocess.Popen(["xdotool", "click", "--delay", "0", "1"])
            onset = listener.first_loud(clicked, PATIENCE)
            click.wait()
            if onset is None:
                print("silence", flush=True)
            else:
                onsets.append(1000 * (listener.time_of(onset) - clicked))
                print(f"heard {onsets[-1]:.0f} ms", flush=True)
    finally:
        listener.stop()
    if runs > 1 and onsets:
        line = (f"median {statistics.median(onsets):.0f} ms over {len(onsets)} runs, "
                f"{min(onsets):.0f}-{max(onsets):.0f} ms")
        if len(onsets) >= 2:
            deciles = statistics.quantiles(onsets, n=10, method="inclusive")
            line += f", 10-90 % {deciles[0]:.0f}-{deciles[-1]:.0f} ms"
        print(line)
    if len(onsets) == runs:
        return 0
    return 3 if not onsets else 1


sys.exit(main())
