#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Listens to the test's sound server while the pointer clicks a point:
#   voice-heard.py X Y RUNS
# records the null sink's monitor with parec and, for each run, moves the
# pointer to X Y, waits for a second of silence, clicks there with xdotool
# and prints the time from the click to the first audible sample read back
# ("heard 84 ms"), or "silence" when nothing is heard within four seconds. Then the median, with more than
# one run. Exit status 0 when every run was heard, 3 when none was, 1 else.
import os
import select
import statistics
import subprocess
import sys
import time

RATE = 16000
CHUNK = RATE // 100 * 2  # 10 ms of mono 16-bit samples
LOUD = 200               # well above a null sink's zeros


def loud(data):
    for i in range(0, len(data) - 1, 2):
        if abs(int.from_bytes(data[i:i + 2], "little", signed=True)) > LOUD:
            return True
    return False


def main():
    x, y, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    rec = subprocess.Popen(
        ["parec", "-d", "grandipeti.monitor", "--raw", "--format=s16le", "--channels=1",
         f"--rate={RATE}", "--latency-msec=10"], stdout=subprocess.PIPE)
    fd = rec.stdout.fileno()

    def read(timeout):
        ready, _, _ = select.select([fd], [], [], timeout)
        return os.read(fd, CHUNK) if ready else b""

    heard = []
    try:
        for _ in range(runs):
            # The pointer first, as a child's hand comes to the button: what
            # the program says of the button pointed at ends before the click.
            subprocess.run(["xdotool", "mousemove", x, y], check=True)
            quiet_since = time.monotonic()
            while time.monotonic() - quiet_since < 1.0:
                if loud(read(0.1)):
                    quiet_since = time.monotonic()
            # What the pipe holds was recorded before the click.
            while read(0):
                pass
            clicked = time.monotonic()
            subprocess.run(["xdotool", "click", "1"], check=True)
            onset = None
            while time.monotonic() - clicked < 4.0:
                if loud(read(0.1)):
                    onset = time.monotonic() - clicked
                    break
            if onset is None:
                print("silence", flush=True)
            else:
                heard.append(onset * 1000)
                print(f"heard {onset * 1000:.0f} ms", flush=True)
    finally:
        rec.kill()
    if runs > 1 and heard:
        print(f"median {statistics.median(heard):.0f} ms over {len(heard)} runs")
    if len(heard) == runs:
        return 0
    return 3 if not heard else 1


sys.exit(main())
