# SPDX-License-Identifier: GPL-3.0-or-later
"""One start of the program with its probe, from its start to the end of its life."""

import os
import random
import re
import shutil
import socket
import subprocess
import time

from .limits import END_SECONDS


SANITIZER_PATTERNS = [
    re.compile(r"ERROR: AddressSanitizer"),
    re.compile(r"ERROR: LeakSanitizer"),
    re.compile(r"runtime error:"),
    re.compile(r"SUMMARY: UndefinedBehaviorSanitizer"),
]


# How the probe's lines about the program's end begin in a life's log.
WITNESS = "grandipetiprobe: "


def stack_summary(path, frames=4):
    """Each thread's first frames with a function name, from gdb's
    "thread apply all bt": one line a thread, the main thread first."""
    threads = []
    current = None
    try:
        with open(path, errors="replace") as f:
            for line in f:
                if line.startswith("Thread "):
                    current = []
                    threads.append(current)
                elif current is not None and line.startswith("#") and len(current) < frames:
                    match = re.search(r"(?:in )?([\w:~<>]+) \(", line)
                    if match:
                        current.append(match.group(1))
    except OSError:
        return "no stacks"
    # gdb lists the threads from the last made to the first: the main thread last.
    return " | ".join(" <- ".join(t) for t in reversed(threads) if t) or "no stacks"


class Program:
    """One start of the program with its probe."""

    def __init__(self, args, workdir, life, logdir, sound=None):
        self.life = life
        self.voice = sound is not None
        self.sock, theirs = socket.socketpair()
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env["QT_PLUGIN_PATH"] = os.path.abspath(args.plugins)
        env["QT_QPA_GENERIC_PLUGINS"] = "grandipetiprobe:%d" % theirs.fileno()
        if args.sanitized:
            env["ASAN_OPTIONS"] = "detect_leaks=1:abort_on_error=0"
            env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1"
            if args.suppressions:
                env["LSAN_OPTIONS"] = "suppressions=" + os.path.abspath(args.suppressions)
        if sound is not None and sound.address:
            env["PULSE_SERVER"] = sound.address
        # The files come from the program's folder alone: an installed
        # Grandipeti's would fill in those the run takes away.
        nowhere = os.path.join(logdir, "no-data")
        os.makedirs(nowhere, exist_ok=True)
        env["XDG_DATA_HOME"] = nowhere
        env["XDG_DATA_DIRS"] = nowhere
        self.logpath = os.path.join(logdir, "program-life%d.log" % life)
        self.logfile = open(self.logpath, "wb")
        command = [os.path.abspath(args.program), "--voix" if self.voice else "--sans-voix"]
        self.proc = subprocess.Popen(command, cwd=workdir, env=env,
                                     stdin=subprocess.DEVNULL, stdout=self.logfile,
                                     stderr=subprocess.STDOUT, pass_fds=[theirs.fileno()])
        theirs.close()
        self.pid = self.proc.pid
        self.started = time.monotonic()
        self.buffer = b""
        self.request = 0
        self.samples = []  # (age, rss KiB, open files)
        self.fd_maps = []  # (age, {descriptor: target})
        self.widgets = []  # (age, live widgets) with no box open
        self.help_text = 0  # characters in the help box, last seen
        self.witnessed = []  # the probe's lines in the log, read so far
        self.witness_read = 0  # bytes of the log read for them
        self.toured_at = None  # when the first visit of every window ended

    def alive(self):
        return self.proc.poll() is None


class Lives:
    """Starting the program and reading how each life ended."""

    def start_program(self):
        self.life += 1
        life_seed = self.master.randrange(1 << 31)
        self.rng = random.Random(life_seed)
        minutes = self.args.minutes
        # The monkey leaves the quitting paths alone until the life has lasted
        # its budget. The first life lasts most of the run: growth per hour is
        # read from it, since a life of ten or twenty minutes is mostly what
        # its first minutes load (fonts and code met for the first time).
        # The later lives are for quitting and starting again.
        share = (0.6, 0.75) if self.life == 1 else (0.25, 0.5)
        self.life_budget = max(0.4, self.rng.uniform(*share) * minutes) * 60.0
        # Every second life speaks: by default from the second on, so that
        # the first, whose growth per hour is the run's figure, is silent;
        # with --voice-first from the first on, so that the voice's growth is
        # judged over a long life.
        speaks = (self.life % 2 == (1 if self.args.voice_first else 0)
                  and not self.args.no_voice)
        self.program = Program(self.args, self.workdir, self.life, self.logdir,
                               self.sound if speaks else None)
        self.seen_windows = set()
        self.seen_boxes = set()
        self.toured = set()
        self.tallies = {}
        self.stars_hidden = set()
        self.note("life %d: seed %d, pid %d, quits allowed after %.0f s%s"
                  % (self.life, life_seed, self.program.pid, self.life_budget,
                     ", with the voice" if speaks else ""))
        self.record({"k": "start", "seed": life_seed})
        snapshot = self.probe(startup=True)
        if snapshot is None and self.program.alive():
            self.startup_failures.append(self.life)
            self.note("life %d: no answer from the program after start" % self.life)
        return snapshot

    @staticmethod
    def witness_lines(program):
        """The probe's lines in the life's log. Read on from where the last
        call stopped: the end is looked for again and again while a program
        is slow to answer, and a long life's log is large."""
        program.logfile.flush()
        try:
            with open(program.logpath, "rb") as f:
                f.seek(program.witness_read)
                chunk = f.read()
        except OSError:
            return program.witnessed
        complete = chunk.rfind(b"\n") + 1
        program.witness_read += complete
        for line in chunk[:complete].decode("utf-8", "replace").splitlines():
            if line.startswith(WITNESS):
                program.witnessed.append(line.strip()[len(WITNESS):])
        return program.witnessed

    def end_seen(self, program):
        """When the probe first saw the main window close or the event loop
        end, on the monotonic clock the driver shares; None before that."""
        for line in self.witness_lines(program):
            if line.startswith("end:"):
                try:
                    return float(line.rpartition("; at ")[2])
                except ValueError:
                    return time.monotonic()
        return None

    def judge_end(self, program, since):
        """Waits for the program to be gone until END_SECONDS after its end
        began. One still there is a hang of its end: its threads' stacks go
        to a file and their first frames to the report, and it is killed."""
        while program.alive() and time.monotonic() < since + END_SECONDS:
            time.sleep(0.05)
        if not program.alive():
            return True
        waited = time.monotonic() - since
        stacks = os.path.join(self.logdir, "end-hang-life%d.txt" % program.life)
        summary = "no stacks (gdb is not installed)"
        if shutil.which("gdb"):
            with open(stacks, "w") as f:
                subprocess.run(["gdb", "-p", str(program.pid), "-batch", "-ex",
                                "thread apply all bt"], stdout=f, stderr=subprocess.STDOUT,
                               timeout=120)
            summary = stack_summary(stacks)
        self.end_hangs.append((program.life, program.voice, waited, summary, stacks))
        self.note("life %d: HANG AT THE END: still running %.1f s after its end began%s; %s"
                  % (program.life, waited, " (voice on)" if program.voice else "", summary))
        self.record({"k": "end hang", "waited": round(waited, 3), "stacks": summary})
        program.killed = True
        program.proc.kill()
        return False

    def end_witness(self, program):
        """What the probe saw of the end: the closes of the main window, the
        end of the event loop, and the last box shown before them."""
        lines = self.witness_lines(program)
        ends = [l for l in lines if l.startswith("end:")]
        boxes = [l for l in lines if l.startswith("box shown")]
        return [self.on_trace_clock(l) for l in boxes[-1:] + ends]

    def on_trace_clock(self, line):
        """The probe's monotonic time as the trace's "t"."""
        head, sep, when = line.rpartition("; at ")
        try:
            return "%s; at t=%.3f" % (head, float(when) - self.t0) if sep else line
        except ValueError:
            return line

    def scan_sanitizer(self, program):
        program.logfile.flush()
        try:
            with open(program.logpath, "r", errors="replace") as f:
                text = f.read()
        except OSError:
            return
        for pattern in SANITIZER_PATTERNS:
            if pattern.search(text):
                self.sanitizer_reports.append((program.life, program.logpath))
                self.note("life %d: sanitizer report in %s" % (program.life, program.logpath))
                return

    def end_of_life(self):
        program = self.program
        since = self.end_seen(program)
        if since is not None and program.alive():
            self.judge_end(program, since)
        status = program.proc.wait()
        program.sock.close()
        age = time.monotonic() - program.started
        self.lives.append(program)
        self.scan_sanitizer(program)
        if status != 0 and getattr(program, "killed", False):
            self.note("life %d: killed after the hang" % program.life)
        elif status != 0:
            self.crashes.append((program.life, status))
            self.note("life %d: the program ended with status %d after %.0f s (log %s)"
                      % (program.life, status, age, program.logpath))
        else:
            self.note("life %d: the program ended after %.0f s" % (program.life, age))
        witness = self.end_witness(program)
        for line in witness:
            self.note("life %d: %s" % (program.life, line))
        early = status == 0 and age < self.life_budget and not self.stopping
        if early:
            self.early_ends.append((program.life, age, witness))
        self.record({"k": "ended", "status": status, "witness": witness, "early": early})
        self.program = None
        return status
