# SPDX-License-Identifier: GPL-3.0-or-later
"""Asking the program's event loop for a snapshot, and timing how long it takes to
answer."""

import json
import os
import select
import shutil
import subprocess
import threading
import time

from .limits import HANG_SECONDS, STARTUP_SECONDS


class Ticker(threading.Thread):
    """The driver's own responsiveness: a thread that asks to sleep 20 ms and
    adds up how much later than that it wakes."""

    def __init__(self):
        super().__init__(daemon=True)
        self.stall = 0.0
        self.worst = 0.0
        self.lock = threading.Lock()

    def run(self):
        while True:
            start = time.monotonic()
            time.sleep(0.02)
            late = time.monotonic() - start - 0.02
            if late > 0.01:
                with self.lock:
                    self.stall += late
                    self.worst = max(self.worst, late)

    def total(self):
        with self.lock:
            return self.stall


def schedstat_wait(pid):
    """Seconds the process's main thread has spent runnable but waiting for a
    CPU, or None where the kernel does not say."""
    try:
        with open("/proc/%d/schedstat" % pid) as f:
            return int(f.read().split()[1]) / 1e9
    except (OSError, ValueError, IndexError):
        return None


class Probing:
    """One snapshot of the program, and what a late or missing answer means."""

    def waits(self, pid):
        prog = schedstat_wait(pid)
        xvfb = schedstat_wait(self.display.xvfb.pid)
        if prog is None or xvfb is None:
            return None
        return prog + xvfb

    def probe(self, startup=False):
        """One snapshot of the program, measuring how long its event loop took
        to answer. Time the program or the X server spent runnable but waiting
        for a CPU is excused: on a busy machine that is the machine's delay,
        not the program's. Where the kernel keeps no such figure, the driver's
        own lateness stands in for it."""
        program = self.program
        program.request += 1
        request = program.request
        sent = time.monotonic()
        waited0 = self.waits(program.pid)
        stall0 = self.ticker.total()
        try:
            program.sock.sendall(b"%d\n" % request)
        except OSError:
            return None

        def excused_now():
            waited = self.waits(program.pid)
            if waited is None or waited0 is None:
                return self.ticker.total() - stall0
            return waited - waited0

        limit = STARTUP_SECONDS * (3 if self.args.sanitized else 1) if startup else None
        while True:
            ready, _, _ = select.select([program.sock], [], [], 0.1)
            now = time.monotonic()
            if ready:
                try:
                    chunk = program.sock.recv(1 << 20)
                except OSError:
                    chunk = b""
                if not chunk:
                    return None
                program.buffer += chunk
                while b"\n" in program.buffer:
                    line, program.buffer = program.buffer.split(b"\n", 1)
                    try:
                        snapshot = json.loads(line)
                    except ValueError:
                        continue
                    if snapshot.get("id") != request:
                        continue
                    raw = snapshot["t"] - sent
                    excused = min(max(excused_now(), 0.0), raw)
                    if not startup:
                        if raw > 0.5:
                            self.record({"k": "slow", "raw": round(raw, 3),
                                         "excused": round(excused, 3)})
                        self.latencies.append(raw)
                        self.worst_raw_latency = max(self.worst_raw_latency, raw)
                        self.worst_excused_latency = max(self.worst_excused_latency, raw - excused)
                        if raw - excused > HANG_SECONDS:
                            self.hang(raw, excused, answered=True)
                    # The box this snapshot may show was opened by input sent
                    # since the snapshot before.
                    self.window_start = self.last_probe_time
                    self.last_probe_time = sent
                    return snapshot
                continue
            if not program.alive():
                return None
            elapsed = now - sent
            # No answer because the program is ending: its end is judged on
            # its own clock, from the moment the end began.
            if elapsed > 0.3:
                since = self.end_seen(program)
                if since is not None:
                    self.judge_end(program, since)
                    return None
            if startup:
                if elapsed > limit:
                    return None
                continue
            excused = max(excused_now(), 0.0)
            if elapsed - excused > HANG_SECONDS * 5 or elapsed > 120:
                self.hang(elapsed, excused, answered=False)
                return None

    def hang(self, raw, excused, answered):
        program = self.program
        self.hangs.append((program.life, raw, excused))
        self.note("life %d: HANG: the event loop took %.2f s to answer (%.2f s of it the "
                  "machine's)%s" % (program.life, raw, excused, "" if answered else ", still silent"))
        self.record({"k": "hang", "raw": raw, "excused": excused})
        if not answered and shutil.which("gdb"):
            stack = os.path.join(self.logdir, "hang-life%d.txt" % program.life)
            with open(stack, "w") as f:
                subprocess.run(["gdb", "-p", str(program.pid), "-batch", "-ex",
                                "thread apply all bt"], stdout=f, stderr=subprocess.STDOUT,
                               timeout=120)
        if not answered:
            program.killed = True
            program.proc.kill()
