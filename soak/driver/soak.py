# SPDX-License-Identifier: GPL-3.0-or-later
"""The run: its lives one after another, the input, the snapshots and the end."""

import json
import os
import random
import shutil
import subprocess
import sys
import time

from .limits import LOAD_SHARE
from .checks import Checks
from .choosing import Choosing
from .desktop import Display, Load, SoundServer
from .files import Folder
from .inputs import Inputs
from .lives import Lives
from .memory import Sampling
from .probe import Probing, Ticker
from .report import Report
from .windows import CHAMPIONS, top_modal


def log(stream, *parts):
    print(*parts, file=stream, flush=True)


class Soak(Lives, Probing, Checks, Sampling, Inputs, Choosing, Report):
    def __init__(self, args):
        self.args = args
        self.out = sys.stdout
        self.logdir = os.path.abspath(args.logdir)
        os.makedirs(self.logdir, exist_ok=True)
        self.workdir = os.path.join(self.logdir, "folder")
        if os.path.exists(self.workdir):
            shutil.rmtree(self.workdir)
        os.makedirs(self.workdir)
        self.seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1 << 31)
        self.master = random.Random(self.seed)
        self.replay = None
        if args.replay:
            with open(args.replay) as f:
                self.replay = [json.loads(line) for line in f if line.strip()]
            self.replay_at = 0
        self.trace = open(os.path.join(self.logdir, "trace.jsonl"), "w")
        self.samples_file = open(os.path.join(self.logdir, "samples.csv"), "w")
        self.samples_file.write("life,seconds,rss_kib,open_files,own_kib,shared_kib,window_stores_kib,"
                                "heap_in_use_kib,anonymous_kib,file_kib\n")
        self.ticker = Ticker()
        self.ticker.start()
        self.events = 0
        self.events_by_kind = {}
        self.opened = {}
        self.champions = {name: 0 for name in CHAMPIONS}
        self.stars_won = {}
        self.crashes = []
        self.early_ends = []  # (life, age, what the probe saw of the end)
        self.stopping = False
        self.sanitizer_reports = []
        self.hangs = []
        self.end_hangs = []  # (life, voice on, seconds waited, stacks in short, stacks file)
        self.unexplained = []
        self.unreachable = []
        self.reported = set()
        self.startup_failures = []
        self.explained_boxes = 0
        self.restarts = 0
        self.lives = []
        self.latencies = []
        self.worst_raw_latency = 0.0
        self.worst_excused_latency = 0.0
        self.swaps = 0
        self.final_exit_clean = None
        self.program = None
        self.life = 0
        self.seen_windows = set()
        self.seen_boxes = set()
        self.last_probe_time = time.monotonic()
        self.window_start = self.last_probe_time

    def note(self, *parts):
        log(self.out, "soak:", *parts)

    def record(self, item):
        item["t"] = round(time.monotonic() - self.t0, 3)
        item["life"] = self.life
        self.trace.write(json.dumps(item, ensure_ascii=False) + "\n")
        self.trace.flush()


    def next_replayed(self):
        if self.replay_at >= len(self.replay):
            return None
        item = self.replay[self.replay_at]
        self.replay_at += 1
        return item

    def run(self):
        self.t0 = time.monotonic()
        deadline = self.t0 + self.args.minutes * 60.0
        self.display = Display(self.logdir, self.args.display_number)
        self.sound = SoundServer(self.logdir)
        self.folder = Folder(self.workdir, self.args.data)
        self.swap_rng = random.Random(self.seed ^ 0x5A5A5A5A)
        self.load = Load(random.Random(self.seed ^ 0x10AD10AD), self.args.minutes,
                         0.0 if self.args.no_load else LOAD_SHARE)
        self.note("seed %d (replay the whole run: SOAK_SEED=%d; the input of this run is in %s)"
                  % (self.seed, self.seed, os.path.join(self.logdir, "trace.jsonl")))
        next_swap = time.monotonic() + 3.0
        self.snapshot = self.start_program() or {}
        try:
            while time.monotonic() < deadline:
                if self.load.update(time.monotonic() - self.t0):
                    loaded = bool(self.load.procs)
                    self.note("the machine %s" % ("loaded: %d busy loops" % len(self.load.procs)
                                                  if loaded else "quiet again"))
                    self.record({"k": "load", "on": loaded})
                if self.program is None or not self.program.alive():
                    if self.program is not None:
                        self.end_of_life()
                        self.restarts += 1
                    self.snapshot = self.start_program() or {}
                    continue
                if self.replay is not None:
                    action = self.next_replayed()
                    if action is None:
                        break
                    if action["k"] not in ("click", "move", "key", "type", "paste", "wmclose",
                                           "tidy", "swap"):
                        continue
                    # At the moment it was first sent, or as soon after as can be.
                    delay = self.t0 + action.get("t", 0.0) - time.monotonic()
                    if delay > 0:
                        time.sleep(delay)
                    self.perform(action)
                elif time.monotonic() >= next_swap:
                    self.perform(self.swap_choice())
                    next_swap = time.monotonic() + self.swap_rng.uniform(2.0, 5.0)
                else:
                    self.perform(self.choose(self.snapshot))
                if not self.program.alive():
                    continue
                snapshot = self.probe()
                if snapshot is None:
                    continue
                self.snapshot = snapshot
                self.examine(snapshot)
                self.sample(snapshot)
            self.load.end(time.monotonic() - self.t0)
            self.finish()
        finally:
            self.load.stop()
            if self.program is not None and self.program.alive():
                self.program.proc.kill()
            self.display.close()
            self.sound.close()
        return self.report()

    def finish(self):
        """Ends the last life the way a pupil would: boxes closed, then the
        main window closed, and expects a clean exit."""
        program = self.program
        self.stopping = True
        if program is None or not program.alive():
            if program is not None:
                self.end_of_life()
            self.final_exit_clean = not self.crashes or self.crashes[-1][0] != self.life
            return
        self.folder.restore()
        for _ in range(40):
            if not program.alive():
                break
            snapshot = self.probe()
            if snapshot is None:
                break
            windows = snapshot.get("windows", [])
            modal = top_modal(windows)
            main = [w for w in windows if w.get("name") == "Grandipeti"]
            if modal:
                subprocess.run(["wmctrl", "-i", "-c", modal["xid"]], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
            elif main:
                subprocess.run(["wmctrl", "-i", "-c", main[0]["xid"]], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
            time.sleep(0.5)
        if program.alive():
            since = self.end_seen(program)
            if since is None:
                self.note("the probe saw no close of the main window")
                since = time.monotonic()
            if not self.judge_end(program, since):
                self.final_exit_clean = False
        status = self.end_of_life()
        if self.final_exit_clean is None:
            self.final_exit_clean = status == 0
