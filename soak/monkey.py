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
with a null sink.

The last line is "N passed, M failed"; the exit status is 0 only when every
check passed.
"""
import argparse
import collections
import json
import os
import random
import re
import select
import shutil
import signal
import socket
import subprocess
import sys
import threading
import time

HANG_SECONDS = 2.0
SAMPLE_SECONDS = 5.0
SHARED_SLACK_MIB = 1.0
STARTUP_SECONDS = 90.0

FORMS = ["Grandipeti", "OKBottomDlg1", "Form1", "Form2", "Form111", "Form1111"]
EXERCISES = ["Form1", "Form2", "Form111", "Form1111"]
CHAMPIONS = {"TOKBottomDlg": "Form1", "TOKBottomDlg2": "Form2",
             "TOKBottomDlg3": "Form111", "TOKBottomDlg4": "Form1111"}
STARS = ["Image%d" % k for k in range(3, 11)]
# The menu's entry for each window it opens.
MENU_ENTRIES = {"Form1": "Panel1", "Form2": "Panel2", "Form111": "Panel5", "Form1111": "Panel6",
                "OKBottomDlg1": "Button1"}
# How long a life's first visit of every window and champion dialog may
# take: some 20 s on a quiet machine, more when files swapped in break the
# exercises for a while.
TOUR_SECONDS = 180.0
# How long the program and the window manager are given to hand the focus
# on after the last input, before an Alt+F4 that must not reach the main
# window.
SETTLE_SECONDS = 0.3
# Memory growth per hour is judged on lives at least this long. The first
# minutes of a life load fonts and code for the first time, up to about
# 1 MiB in all; over a shorter life that one-off reads as several MiB per
# hour.
JUDGED_LIFE_MINUTES = 30.0
SCREEN = (1024, 768)  # the Xvfb screen the program runs on
TALLIES = {"1" * n for n in range(0, 9)}

PICTURES = ["Mon.bmp", "Moui.bmp", "Mnon.bmp", "Grandioui.bmp", "Grandinon.bmp"]
WORDS = "Mot.txt"
SENTENCES = "adresse.adr"
FILES = PICTURES + [WORDS, SENTENCES]

# The hostile kinds of tests/tst_hostile.cpp, by file, built the same way.
PICTURE_KINDS = ["directory", "dangling link", "empty", "noise", "one huge line",
                 "truncated", "header only", "wrong signature", "100000 x 100000"]
WORD_KINDS = ["directory", "dangling link", "empty", "noise", "one huge line"]
SENTENCE_KINDS = ["directory", "dangling link", "empty", "noise", "one huge line",
                  "lengths above the field"]

CANNOT_OPEN = "Impossible d'ouvrir le fichier %s"
INVALID_BITMAP = "Image bitmap non valide"
PAST_END = "Lecture au-delà de la fin de fichier"
IO_103 = "Erreur E/S 103"

SANITIZER_PATTERNS = [
    re.compile(r"ERROR: AddressSanitizer"),
    re.compile(r"ERROR: LeakSanitizer"),
    re.compile(r"runtime error:"),
    re.compile(r"SUMMARY: UndefinedBehaviorSanitizer"),
]

# Keys a child reaches, as xdotool key names. Desktop switches and the
# like that would take the windows off the screen are left out.
KEYS = (list("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")
        + ["eacute", "egrave", "agrave", "ccedilla", "ugrave", "ecircumflex",
           "acircumflex", "icircumflex", "ocircumflex", "idiaeresis", "ediaeresis",
           "Eacute", "Egrave", "Agrave", "Ccedilla", "oe", "OE", "EuroSign",
           "Return", "KP_Enter", "Escape", "Tab", "ISO_Left_Tab", "BackSpace",
           "Delete", "space", "Left", "Right", "Up", "Down", "Home", "End",
           "Prior", "Next", "F1", "F10", "Menu", "apostrophe", "period", "comma",
           "exclam", "question", "minus", "quotedbl", "ctrl+a", "ctrl+z", "ctrl+c",
           "ctrl+x", "ctrl+v", "shift+Insert", "alt+o", "alt+n", "alt+Tab",
           "Return Return", "space space", "shift+Tab"])
# What answers "Oui" in the quit confirmation: "Oui" is its default button,
# and a message box takes a button's underlined letter with or without Alt.
ANSWERS_YES = {"Return", "KP_Enter", "space", "alt+o", "o", "O", " "}
TYPED = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZéèàçùêâîôëïœŒ€0123 .,'!?-"
ODD_CLIPBOARD = [
    "", "a", "Z", "é", "€", "œŒ", "\t\t", "\r\n\r\n", "\x0f", "\x08\x08",
    "abc\x00def", "ligne un\nligne deux\nligne trois", "  ", "A" * 300,
    "x" * 5000, "ÉCOLE", "\u202eétirer\u202c", "e\u0301", "😀🐱", "<b>gras</b>",
    "\ufeffchat", "\udcff".encode("utf-8", "surrogatepass").decode("utf-8", "replace"),
    "ÀÂÆÇÈÉÊËÎÏÔŒÙÛÜŸ", "0123456789", "chien chat", "\x7f\x1b[0m",
]


# How the probe's lines about the program's end begin in a life's log.
WITNESS = "grandipetiprobe: "


def log(stream, *parts):
    print(*parts, file=stream, flush=True)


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


# The window manager's title bar, above a window's client area, a little
# taller than openbox's. Qt's idea of a window's frame lags behind the window
# manager (a maximised window may still show its old frame), so the bar is
# placed from the client area, which the program always knows.
TITLE_BAR = 30
BORDER = 6


def title_bar(window):
    x, y, w, h = window["g"]
    return (x - BORDER, y - TITLE_BAR, w + 2 * BORDER, TITLE_BAR)


def schedstat_wait(pid):
    """Seconds the process's main thread has spent runnable but waiting for a
    CPU, or None where the kernel does not say."""
    try:
        with open("/proc/%d/schedstat" % pid) as f:
            return int(f.read().split()[1]) / 1e9
    except (OSError, ValueError, IndexError):
        return None


def memory_kib(pid):
    """Resident memory; the part of it that is shared memory (on X11 the
    pictures the windows are drawn into, which the X server shares with the
    program); and the rest split into anonymous pages (the heap, the stacks)
    and pages read from files (code, fonts)."""
    fields = {"VmRSS:": None, "RssShmem:": None, "RssAnon:": None, "RssFile:": None}
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                parts = line.split()
                if parts and parts[0] in fields:
                    fields[parts[0]] = int(parts[1])
    except OSError:
        pass
    return fields["VmRSS:"], fields["RssShmem:"], fields["RssAnon:"], fields["RssFile:"]


def open_fds(pid):
    """The process's open files: descriptor -> what it refers to."""
    folder = "/proc/%d/fd" % pid
    out = {}
    try:
        for fd in os.listdir(folder):
            try:
                out[fd] = os.readlink(os.path.join(folder, fd))
            except OSError:
                pass
    except OSError:
        return None
    return out


SYSTEM_FILES = ("/usr/", "/etc/", "/var/cache/", "/var/lib/")
EVENTFD = "anon_inode:[eventfd]"


def without_pool_threads(pid, fds):
    """The open files less the event descriptor that each thread of Qt's
    global thread pool holds for its event loop. Qt scales and converts large
    pictures on that pool, up to one thread a core, and a thread left idle
    for 30 s ends with its descriptor: how many live at a sample is no
    measure of a leak."""
    try:
        pooled = 0
        for task in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/comm" % (pid, task)) as f:
                if f.read().strip() == "Thread (pooled)":
                    pooled += 1
    except OSError:
        return fds
    kept = {}
    for fd, target in sorted(fds.items(), key=lambda item: -int(item[0])):
        if target == EVENTFD and pooled > 0:
            pooled -= 1
            continue
        kept[fd] = target
    return kept


def top_modal(windows):
    """The modal window that takes the input, or None. A box opened from a
    modal dialog blocks the dialog under it: input or a close sent to the
    dialog does nothing while the box is open."""
    modal = [w for w in windows if w.get("modal") or w.get("cls") == "QMessageBox"]
    for window in modal:
        if window.get("topModal"):
            return window
    return modal[-1] if modal else None


def fd_growth(maps):
    """Growth of open files over a life's samples. A system file (an icon
    theme cache, a font) that the toolkit opens once on first use and keeps
    is listed but not counted; the same one held twice is, and so is any
    other kind of descriptor (sockets, pipes, event descriptors, the files
    beside the program). The fewest held in the first third of the samples
    are set against the fewest held in the last third: a descriptor that a
    short-lived thread or a file being read holds for a moment is no growth,
    while one that leaks stays and lifts the floor."""
    def system(fds):
        return [t for t in fds.values() if t.startswith(SYSTEM_FILES)]

    def counted(fds):
        held = system(fds)
        return len(fds) - len(set(held))

    def others(fds):
        return collections.Counter(t for t in fds.values() if not t.startswith(SYSTEM_FILES))

    third = max(1, len(maps) // 3)
    first = min(maps[:third], key=counted)
    last = min(maps[-third:], key=counted)
    kept = sorted(set(system(last)) - set(system(first)))
    added = sorted((others(last) - others(first)).elements())
    return counted(last) - counted(first), kept, added


class Display:
    """Xvfb on a free display number, with openbox."""

    def __init__(self, workdir):
        self.procs = []
        read_end, write_end = os.pipe()
        xlog = open(os.path.join(workdir, "xvfb.log"), "w")
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN,
             "-nolisten", "tcp"], pass_fds=[write_end], stdout=xlog, stderr=xlog)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], 1.0)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                number += chunk
        os.close(read_end)
        if not number.strip():
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number.decode().strip()
        os.environ["DISPLAY"] = self.name
        wmlog = open(os.path.join(workdir, "openbox.log"), "w")
        self.wm = subprocess.Popen(["openbox"], stdout=wmlog, stderr=wmlog)
        time.sleep(1.0)

    def close(self):
        for proc in (self.wm, self.xvfb):
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    proc.kill()


class SoundServer:
    """PulseAudio of the run's own with a null sink, for the lives that speak:
    the voice is synthesised and played as on a desktop, and heard by no one.
    None of it when pulseaudio is not installed: those lives speak into
    silence (one line on the program's stderr)."""

    def __init__(self, workdir):
        self.proc = None
        self.address = None
        if shutil.which("pulseaudio") is None:
            return
        runtime = os.path.join(workdir, "pulse-runtime")
        home = os.path.join(workdir, "pulse-home")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        os.makedirs(home, exist_ok=True)
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, HOME=home)
        env.pop("PULSE_SERVER", None)
        command = ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                   "--use-pid-file=no", "-L", "module-null-sink sink_name=grandipeti",
                   "-L", "module-native-protocol-unix"]
        if os.getuid() == 0:
            command[1:1] = ["--system=false", "--disallow-exit"]
        log = open(os.path.join(workdir, "pulseaudio.log"), "w")
        self.proc = subprocess.Popen(command, env=env, stdout=log, stderr=log)
        self.address = "unix:" + os.path.join(runtime, "pulse", "native")

    def close(self):
        if self.proc is not None and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()


class Folder:
    """The program's folder and what lies in it, with the history of every
    swap so that an error box can be matched with the files that explain it."""

    def __init__(self, path, data):
        self.path = path
        self.good = {}
        for name in FILES:
            with open(os.path.join(data, name), "rb") as f:
                self.good[name] = f.read()
        self.history = []  # (time, file, state)
        for name in FILES:
            self.put(name, "valid")

    def target(self, name):
        return os.path.join(self.path, name)

    def remove(self, name):
        path = self.target(name)
        if os.path.islink(path) or os.path.isfile(path):
            os.unlink(path)
        elif os.path.isdir(path):
            shutil.rmtree(path)

    def bytes_for(self, name, state):
        good = self.good[name]
        if state == "valid":
            return good
        if state == "empty":
            return b""
        if state == "noise":
            noise = bytearray((i * 7919 + 13) % 256 for i in range(4096))
            noise[100] = 0
            return bytes(noise)
        if state == "truncated":
            return good[: len(good) // 2]
        if state == "header only":
            return good[:40]
        if state == "wrong signature":
            return b"MZ" + good[2:]
        if state == "100000 x 100000":
            side = (100000).to_bytes(4, "little")
            return good[:18] + side + side + good[26:]
        if state == "lengths above the field":
            out = bytearray()
            length = 41
            while length <= 255 and len(out) < 100 * 82:
                out += bytes([length]) + b"a" * 40 + bytes([255 - length + 41]) + b"B" * 40
                length += 1
            return bytes(out)
        return None

    def put(self, name, state):
        """Puts the file in the given state; a moment of absence while a
        directory or link is replaced is recorded as such."""
        path = self.target(name)
        now = time.monotonic
        temp = os.path.join(self.path, ".soak-" + name)
        if os.path.lexists(temp):
            os.unlink(temp)
        if state == "missing":
            self.history.append((now(), name, "missing"))
            self.remove(name)
            return
        if os.path.isdir(path) and not os.path.islink(path):
            self.history.append((now(), name, "missing"))
            shutil.rmtree(path)
        if state == "directory":
            self.history.append((now(), name, "missing"))
            self.remove(name)
            os.mkdir(path)
        elif state == "dangling link":
            os.symlink(os.path.join(self.path, "nowhere"), temp)
            os.replace(temp, path)
        elif state == "one huge line":
            # 200 MiB without a line break, sparse so that it costs no disk.
            with open(temp, "wb") as f:
                f.truncate(200 << 20)
            os.replace(temp, path)
        else:
            with open(temp, "wb") as f:
                f.write(self.bytes_for(name, state))
            os.replace(temp, path)
        self.history.append((now(), name, state))

    def restore(self):
        for name in FILES:
            self.put(name, "valid")

    def states_between(self, start, end):
        """Every state each file was in at some moment from start to end."""
        seen = {}
        current = {}
        for when, name, state in self.history:
            if when <= start:
                current[name] = state
            elif when <= end:
                seen.setdefault(name, set()).add(state)
        for name, state in current.items():
            seen.setdefault(name, set()).add(state)
        return seen

    def explains(self, message, start, end):
        text = message.rstrip(".")
        for name, states in self.states_between(start, end).items():
            for state in states:
                if text in expected_messages(name, state):
                    return True
        return False


def expected_messages(name, state):
    if state == "valid":
        return set()
    unopenable = state in ("missing", "directory", "dangling link")
    if name in PICTURES:
        return {CANNOT_OPEN % name} if unopenable else {INVALID_BITMAP}
    if name == WORDS:
        return {CANNOT_OPEN % name} if unopenable else set()
    if name == SENTENCES:
        if unopenable:
            return {IO_103}
        if state in ("empty", "noise"):
            return {PAST_END}
    return set()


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
        self.toured_at = None  # when the first visit of every window ended

    def alive(self):
        return self.proc.poll() is None


def percentile(values, fraction):
    if not values:
        return None
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def slope_per_hour(points):
    """Least-squares slope of (seconds, value) points, per hour."""
    if len(points) < 3:
        return None
    n = len(points)
    mx = sum(p[0] for p in points) / n
    my = sum(p[1] for p in points) / n
    sxx = sum((p[0] - mx) ** 2 for p in points)
    if sxx == 0:
        return None
    sxy = sum((p[0] - mx) * (p[1] - my) for p in points)
    return sxy / sxx * 3600.0


# One sample of a life, in KiB: resident memory, open files, the program's
# own memory (resident less shared), the shared memory, the windows'
# pictures, the live heap, and the own memory's anonymous pages and pages
# read from files.
Sample = collections.namedtuple("Sample", "age rss fds own shared stores heap anon file")


def mib(points):
    return [(t, v / 1024.0) for t, v in points]


def per_hour(slope):
    return "%.2f MiB/h" % slope if slope is not None else "n/a (too short)"


def minute_minima(samples, field, start=60.0):
    """Per-minute minimum of one sampled figure from the start given on, so
    that a file being read at the moment of a sample does not count as
    growth."""
    buckets = {}
    for sample in samples:
        age = sample.age
        value = getattr(sample, field)
        if age < start or value is None:
            continue
        buckets.setdefault(int((age - start) // 60), []).append(value)
    return [(start + minute * 60.0, min(values)) for minute, values in sorted(buckets.items())]


class Soak:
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

    # ---- logging -------------------------------------------------------
    def note(self, *parts):
        log(self.out, "soak:", *parts)

    def record(self, item):
        item["t"] = round(time.monotonic() - self.t0, 3)
        item["life"] = self.life
        self.trace.write(json.dumps(item, ensure_ascii=False) + "\n")
        self.trace.flush()

    # ---- the program ---------------------------------------------------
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
        # Every second life from the second on speaks; the first, whose growth
        # per hour is the run's figure, stays as the program has always been.
        speaks = self.life % 2 == 0 and not self.args.no_voice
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

    def end_witness(self, program):
        """What the probe saw of the end: the closes of the main window, the
        end of the event loop, and the last box shown before them."""
        program.logfile.flush()
        try:
            with open(program.logpath, "r", errors="replace") as f:
                lines = [l.strip()[len(WITNESS):] for l in f if l.startswith(WITNESS)]
        except OSError:
            return []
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

    # ---- the probe -----------------------------------------------------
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

    # ---- what a snapshot shows -----------------------------------------
    def examine(self, snapshot):
        windows = snapshot.get("windows", [])
        now = time.monotonic()
        present = set()
        for window in windows:
            key = (window.get("xid"), window.get("cls"), window.get("name"))
            present.add(key)
            self.toured.add(window["cls"] if window.get("cls") in CHAMPIONS else window.get("name"))
            if key not in self.seen_windows:
                label = window.get("name") or window.get("cls")
                if window.get("cls") in CHAMPIONS:
                    label = window["cls"]
                    self.champions[window["cls"]] += 1
                elif window.get("cls") == "QMessageBox":
                    label = "box: " + window.get("title", "")
                self.opened[label] = self.opened.get(label, 0) + 1
            if window.get("cls") == "QMessageBox":
                text = window.get("box", "")
                box_key = (window.get("xid"), text)
                if box_key not in self.seen_boxes:
                    self.seen_boxes.add(box_key)
                    self.check_box(window, text, now)
            if window.get("name") in EXERCISES:
                self.check_exercise(window, windows)
        self.seen_windows = present

    def check_box(self, window, text, now):
        if window.get("title") == "Confirmation":
            if text == "Ouh...la...Tu veux vraiment me quitter?":
                return
        elif window.get("title") == "Grandipeti" and window.get("icon") == 3:
            if self.folder.explains(text, self.window_start - 1.0, now):
                self.explained_boxes += 1
                return
        self.unexplained.append((self.life, window.get("title"), text))
        self.note("life %d: UNEXPLAINED box %r: %r (files: %s)"
                  % (self.life, window.get("title"), text,
                     self.folder.states_between(self.window_start - 1.0, now)))
        self.record({"k": "unexplained", "title": window.get("title"), "text": text})

    def check_exercise(self, window, windows):
        widgets = window.get("w", {})
        tally = widgets.get("Memo4", {}).get("t")
        problems = []
        if tally is None:
            problems.append("no tally")
        elif tally not in TALLIES:
            problems.append("tally %r" % tally)
        else:
            lit = [k for k, star in enumerate(STARS, start=1) if widgets.get(star, {}).get("v")]
            # All eight stars show at design, until an activation reset hides
            # them (one that fails on Mon.bmp does not): beside that, a star
            # lights only when the tally reaches it.
            design = len(lit) == 8 and window["name"] not in self.stars_hidden
            if len(lit) < 8:
                self.stars_hidden.add(window["name"])
            beyond = [k for k in lit if k > len(tally)]
            if beyond and not design:
                problems.append("star(s) %s lit with a tally of %d"
                                % (",".join(map(str, beyond)), len(tally)))
        if tally in TALLIES:
            before = self.tallies.get(window["name"], 0)
            if len(tally) > before:
                self.stars_won[window["name"]] = self.stars_won.get(window["name"], 0) + len(tally) - before
            self.tallies[window["name"]] = len(tally)
        champion_open = [w for w in windows if CHAMPIONS.get(w.get("cls")) == window["name"]]
        if champion_open and tally is not None and len(tally) != 8 and tally != "":
            problems.append("champion dialog open with a tally of %d" % len(tally))
        if problems:
            key = (window["name"], tuple(problems))
            if key in self.reported:
                return
            self.reported.add(key)
            self.unreachable.append((self.life, window["name"], problems))
            self.note("life %d: UNREACHABLE state in %s: %s" % (self.life, window["name"],
                                                              "; ".join(problems)))
            self.record({"k": "unreachable", "window": window["name"], "problems": problems})

    def sample(self, snapshot):
        program = self.program
        age = time.monotonic() - program.started
        # The help box keeps what the pupil typed for the whole run (its
        # undo history is bounded): content, not a leak, shown beside the
        # memory figures.
        for window in snapshot.get("windows", []):
            if window.get("name") == "OKBottomDlg1":
                memo = window.get("w", {}).get("Memo1", {})
                program.help_text = memo.get("tlen", len(memo.get("t", "")))
        # Live widgets while no box is open: a dialog or box not destroyed
        # would show here.
        if not any(w.get("modal") or w.get("cls") == "QMessageBox"
                   for w in snapshot.get("windows", [])):
            program.widgets.append((age, snapshot.get("widgets", 0)))
        if program.samples and age - program.samples[-1].age < SAMPLE_SECONDS:
            return
        fds = open_fds(program.pid)
        rss, shared, anon, file = memory_kib(program.pid)
        sample = Sample(age, rss, len(fds) if fds is not None else None,
                        rss - shared if rss is not None and shared is not None else None,
                        shared, snapshot.get("stores"), snapshot.get("heapInUse"), anon, file)
        program.samples.append(sample)
        if fds is not None:
            program.fd_maps.append((age, without_pool_threads(program.pid, fds)))
        self.samples_file.write("%d,%.1f,%s,%s,%s,%s,%s,%s,%s,%s\n" % ((program.life,) + sample))
        self.samples_file.flush()

    # ---- input ---------------------------------------------------------
    def xdo(self, *words, count=1, kind="other"):
        self.events += count
        self.events_by_kind[kind] = self.events_by_kind.get(kind, 0) + count
        subprocess.run(["xdotool"] + [str(w) for w in words], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60)

    def perform(self, action):
        self.record(dict(action))
        k = action["k"]
        if k == "click":
            self.xdo("mousemove", action["x"], action["y"], "click", "--repeat",
                     action.get("n", 1), "--delay", 60, action.get("b", 1), count=action.get("n", 1),
                     kind="click" if action.get("n", 1) == 1 else "double click")
        elif k == "move":
            words = []
            for x, y in action["path"]:
                words += ["mousemove", x, y, "sleep", "0.02"]
            self.xdo(*words, count=len(action["path"]), kind="pointer move")
        elif k == "key":
            self.xdo("key", "--clearmodifiers", *action["keys"].split(), count=len(action["keys"].split()),
                     kind="key")
        elif k == "type":
            if action.get("focus"):
                x, y = action["focus"]
                self.xdo("mousemove", x, y, "click", 1, kind="click")
            if action.get("erase"):
                self.xdo("key", "--clearmodifiers", "--delay", 5, "ctrl+End",
                         *(["BackSpace"] * action["erase"]), count=action["erase"] + 1, kind="key")
            # A word or sentence read from a hostile file may hold a NUL,
            # which no key types.
            text = action["text"].replace("\0", "")
            if text:
                self.xdo("type", "--delay", 25, "--", text, count=len(text),
                         kind="key")
        elif k == "paste":
            data = action["text"].encode("utf-8", "replace")
            self.events += 1
            subprocess.run(["xclip", "-selection", "clipboard", "-t", action.get("target", "UTF8_STRING"),
                            "-i"], input=data, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=30)
            self.xdo("key", "--clearmodifiers", "ctrl+v", kind="paste")
        elif k == "wmclose":
            self.events += 1
            self.events_by_kind["window-manager close"] = self.events_by_kind.get(
                "window-manager close", 0) + 1
            subprocess.run(["wmctrl", "-i", "-c", action["xid"]], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=30)
        elif k == "tidy":
            self.events += 1
            self.events_by_kind["window-manager raise"] = self.events_by_kind.get(
                "window-manager raise", 0) + 1
            for words in (["-b", "remove,shaded,hidden"], ["-b", "remove,fullscreen"]):
                subprocess.run(["wmctrl", "-i", "-r", action["xid"]] + words, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, timeout=30)
            subprocess.run(["wmctrl", "-i", "-a", action["xid"]], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=30)
        elif k == "swap":
            self.swaps += 1
            self.folder.put(action["file"], action["state"])
        elif k == "pause":
            time.sleep(action["s"])

    # ---- choosing ------------------------------------------------------
    def front(self, windows):
        modal = top_modal(windows)
        if modal:
            return modal
        for window in windows:
            if window.get("name") and window.get("name") == self.snapshot.get("active"):
                return window
        return windows[-1] if windows else None

    def point_in(self, rect, window=None):
        x, y, w, h = rect
        if window:
            wx, wy, ww, wh = window["g"]
            left, top = max(x, wx), max(y, wy)
            right, bottom = min(x + w, wx + ww), min(y + h, wy + wh)
            if right > left and bottom > top:
                x, y, w, h = left, top, right - left, bottom - top
        return (x + self.rng.randrange(max(1, w)), y + self.rng.randrange(max(1, h)))

    def widget_point(self, window, name):
        widget = window.get("w", {}).get(name)
        if not widget or "g" not in widget:
            return None
        return self.point_in(widget["g"], window)

    def may_quit(self):
        return time.monotonic() - self.program.started > self.life_budget

    def quits(self, action, window):
        """Whether an action would end the program."""
        box = window is not None and window.get("title") == "Confirmation"
        k = action["k"]
        if k == "wmclose":
            return any(w.get("name") == "Grandipeti" and w.get("xid") == action["xid"]
                       for w in self.snapshot.get("windows", []))
        if k == "key":
            keys = action["keys"]
            if "alt+F4" in keys:
                seen = self.alt_f4_kept_from_main(window)
                if seen is None:
                    return True
                # Kept in the trace: should the program end anyway, this is
                # where to look.
                action["seen"] = seen
            if box and any(key in ANSWERS_YES for key in keys.split()):
                return True
        if k == "type" and box and any(c in ANSWERS_YES for c in action["text"]):
            return True
        if k == "click":
            # The title-bar buttons of the main window, wherever it lies, and
            # where they are once it is maximised: a double click on its
            # title bar may have done that since the snapshot. They, and the
            # exit image, may lie under a window that the first click of a
            # double click, or input not yet handled, hides.
            for other in self.snapshot.get("windows", []):
                if other.get("name") == "Grandipeti":
                    for x, y, w, h in (title_bar(other), (0, 0, SCREEN[0], TITLE_BAR)):
                        if x + w - 96 <= action["x"] <= x + w and y <= action["y"] <= y + h:
                            return True
                    exit_image = other.get("w", {}).get("Image1", {}).get("g")
                    if exit_image and self.inside(action, exit_image):
                        return True
        if k == "click" and box:
            return True  # the buttons and the close box; only "Oui" quits, but play safe
        return False

    def alt_f4_kept_from_main(self, front):
        """What the monkey saw that keeps an Alt+F4 from the main window, or
        None when the window manager might close the main window with it. The
        program hands the focus on by itself a moment after input that hides
        a window or closes a box, to the main window as often as not, and the
        window manager follows a moment later still: so the monkey lets that
        moment pass with no input, looks at the program again, and reads the
        X focus until it holds still. Only the window in front, the same as
        before, may then have it."""
        if front is None or front.get("name") == "Grandipeti":
            return None
        windows = self.snapshot.get("windows", [])
        if not any(w.get("name") == "Grandipeti" for w in windows):
            return {"front": front.get("name"), "windows": [w.get("name") for w in windows]}
        time.sleep(SETTLE_SECONDS)
        fresh = self.probe()
        if fresh is None:
            return None
        self.snapshot = fresh
        self.examine(fresh)
        now_front = self.front(fresh.get("windows", []))
        if now_front is None or now_front.get("xid") != front.get("xid"):
            return None
        focus = None
        for _ in range(6):
            now = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True,
                                 timeout=30).stdout.strip()
            if now == focus:
                break
            focus = now
            time.sleep(0.08)
        if focus != front.get("xid"):
            return None
        return {"front": now_front.get("name"), "xid": now_front.get("xid"), "focus": focus,
                "active": fresh.get("active"),
                "windows": [w.get("name") for w in fresh.get("windows", [])]}

    @staticmethod
    def inside(action, rect):
        x, y, w, h = rect
        return x - 2 <= action["x"] <= x + w + 2 and y - 2 <= action["y"] <= y + h + 2

    def choose(self, snapshot):
        windows = snapshot.get("windows", [])
        window = self.front(windows)
        rng = self.rng
        if time.monotonic() - self.program.started < TOUR_SECONDS:
            action = self.tour(window, windows)
            if action is not None and (self.may_quit() or not self.quits(action, window)):
                return action
        for _ in range(20):
            action = self.pick(rng, window, windows)
            if action is None:
                continue
            if not self.may_quit() and self.quits(action, window):
                continue
            return action
        return {"k": "move", "path": [(rng.randrange(SCREEN[0]), rng.randrange(SCREEN[1]))]}

    def pick(self, rng, window, windows):
        choices = [
            (22, "widget"), (5, "double widget"), (7, "anywhere"), (3, "double anywhere"),
            (10, "move"), (14, "key"), (4, "type"), (3, "paste"), (2, "alt+F4"),
            (3, "wmclose"), (2, "close box"), (35, "play"), (1, "tidy"),
        ]
        if any(w.get("min") for w in windows):
            choices.append((10, "tidy"))
        total = sum(weight for weight, _ in choices)
        roll = rng.uniform(0, total)
        for weight, what in choices:
            roll -= weight
            if roll <= 0:
                break
        if what in ("widget", "double widget"):
            target = window if (window and rng.random() < 0.8) else (rng.choice(windows) if windows else None)
            if not target:
                return None
            spots = [w["g"] for w in target.get("w", {}).values() if "g" in w]
            spots += [b["g"] for b in target.get("buttons", []) if "g" in b]
            if not spots:
                return None
            x, y = self.point_in(rng.choice(spots), target)
            # Other buttons only inside the program's windows: the desktop's
            # own menus (openbox's, with its Exit) are not the program's.
            return {"k": "click", "x": x, "y": y, "n": 2 if what.startswith("double") else 1,
                    "b": rng.choice([1, 1, 1, 1, 1, 1, 2, 3])}
        if what in ("anywhere", "double anywhere"):
            return {"k": "click", "x": rng.randrange(SCREEN[0]), "y": rng.randrange(SCREEN[1]),
                    "n": 2 if what.startswith("double") else 1}
        if what == "move":
            path = []
            for _ in range(rng.randint(1, 6)):
                if window and rng.random() < 0.6:
                    spots = [w["g"] for w in window.get("w", {}).values() if "g" in w]
                    if spots:
                        path.append(self.point_in(rng.choice(spots), window))
                        continue
                path.append((rng.randrange(SCREEN[0]), rng.randrange(SCREEN[1])))
            return {"k": "move", "path": path}
        if what == "key":
            return {"k": "key", "keys": rng.choice(KEYS)}
        if what == "type":
            return {"k": "type", "text": "".join(rng.choice(TYPED) for _ in range(rng.randint(1, 12)))}
        if what == "paste":
            text = rng.choice(ODD_CLIPBOARD)
            return {"k": "paste", "text": text, "target": rng.choice(["UTF8_STRING", "UTF8_STRING",
                                                                       "text/html", "STRING"])}
        if what == "tidy":
            # What the taskbar does for a child who lost a window: bring it
            # back from minimised or shaded and in front.
            lost = [w for w in windows if w.get("min")] or windows
            return {"k": "tidy", "xid": rng.choice(lost)["xid"]} if lost else None
        if what == "alt+F4":
            return {"k": "key", "keys": "alt+F4"}
        if what == "wmclose":
            target = window if (window and rng.random() < 0.7) else (rng.choice(windows) if windows else None)
            return {"k": "wmclose", "xid": target["xid"]} if target else None
        if what == "close box":
            if not window:
                return None
            x, y, w, h = title_bar(window)
            return {"k": "click", "x": x + w - rng.randint(8, 18), "y": y + h - rng.randint(6, 15),
                    "closebox": True}
        return self.play(rng, window, windows)

    def tour(self, window, windows):
        """A life's first minute: every window opened and every champion
        dialog reached once, as a child exploring the program does, so that
        what the program loads at a first use is loaded before its memory is
        judged."""
        left = [name for name in FORMS + list(CHAMPIONS) if name not in self.toured]
        if not left:
            if not self.program.toured_at:
                self.program.toured_at = time.monotonic() - self.program.started
                self.note("life %d: every window and champion dialog seen after %.0f s"
                          % (self.life, self.program.toured_at))
            return None
        if window is None:
            return None
        name = window.get("name")
        cls = window.get("cls")
        if cls in CHAMPIONS or name == "OKBottomDlg1":
            return self.click_widget(window, "OKBtn")
        if cls == "QMessageBox":
            return self.play(self.rng, window, windows)
        if name in EXERCISES:
            if any(CHAMPIONS.get(c) == name for c in left):
                return self.play(self.rng, window, windows)
            return self.click_widget(window, "SpeedButton4")  # "Sommaire"
        if name == "Grandipeti":
            for wanted in left:
                entry = MENU_ENTRIES.get(CHAMPIONS.get(wanted, wanted))
                if entry:
                    return self.click_widget(window, entry)
        return None

    def click_widget(self, window, widget):
        point = self.widget_point(window, widget)
        return {"k": "click", "x": point[0], "y": point[1]} if point else None

    def play(self, rng, window, windows):
        """What a child who has understood the game does next: the right
        answer where it knows it, the way to the exercises otherwise."""
        if window is None:
            return None
        name = window.get("name")
        cls = window.get("cls")
        w = window.get("w", {})

        def click(widget):
            return self.click_widget(window, widget)

        def visible(widget):
            return w.get(widget, {}).get("v") and w.get(widget, {}).get("e")

        if cls in CHAMPIONS:
            return click("OKBtn") if rng.random() < 0.8 else None
        if cls == "QMessageBox":
            buttons = [b for b in window.get("buttons", []) if "g" in b]
            if window.get("title") == "Confirmation":
                no = [b for b in buttons if b.get("t") == "&Non"]
                if no and not self.may_quit():
                    return {"k": "click", "x": self.point_in(no[0]["g"])[0],
                            "y": self.point_in(no[0]["g"])[1]}
            if buttons:
                x, y = self.point_in(rng.choice(buttons)["g"])
                return {"k": "click", "x": x, "y": y}
            return {"k": "key", "keys": "Escape"}
        if name == "Grandipeti":
            return click(rng.choice(["Panel1", "Panel2", "Panel5", "Panel6", "Button1"]))
        if name == "OKBottomDlg1":
            return click("OKBtn")
        if name not in EXERCISES:
            return None
        if rng.random() < 0.03:
            return click("SpeedButton4")  # "Sommaire"
        if rng.random() < 0.05:
            return click(rng.choice(["SpeedButton2", "SpeedButton3"]))
        expected = w.get("Memo3", {}).get("t", "")
        if name == "Form1":
            if expected in ("J", "i") and visible("Panel3") and visible("Panel4"):
                return click("Panel3" if expected == "J" else "Panel4")
            return click("SpeedButton1")
        answer = w.get("Memo2", {}).get("t", "")
        fresh = "SpeedButton1" if name == "Form2" else "Button2"
        if not expected or w.get("Memo2", {}).get("ro"):
            return click(fresh)
        if answer == expected:
            return click("Image2") if w.get("Image2", {}).get("e") else click(fresh)
        point = self.widget_point(window, "Memo2")
        if not point:
            return click(fresh)
        return {"k": "type", "focus": point, "erase": len(answer) + 2, "text": expected}

    def swap_choice(self):
        rng = self.swap_rng
        name = rng.choice(FILES)
        roll = rng.random()
        if roll < 0.7:
            state = "valid"
        elif roll < 0.9:
            kinds = PICTURE_KINDS if name in PICTURES else WORD_KINDS if name == WORDS else SENTENCE_KINDS
            state = rng.choice(kinds)
        else:
            state = "missing"
        return {"k": "swap", "file": name, "state": state}

    # ---- the run -------------------------------------------------------
    def next_replayed(self):
        if self.replay_at >= len(self.replay):
            return None
        item = self.replay[self.replay_at]
        self.replay_at += 1
        return item

    def run(self):
        self.t0 = time.monotonic()
        deadline = self.t0 + self.args.minutes * 60.0
        self.display = Display(self.logdir)
        self.sound = SoundServer(self.logdir)
        self.folder = Folder(self.workdir, self.args.data)
        self.swap_rng = random.Random(self.seed ^ 0x5A5A5A5A)
        self.note("seed %d (replay the whole run: SOAK_SEED=%d; the input of this run is in %s)"
                  % (self.seed, self.seed, os.path.join(self.logdir, "trace.jsonl")))
        next_swap = time.monotonic() + 3.0
        self.snapshot = self.start_program() or {}
        try:
            while time.monotonic() < deadline:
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
            self.finish()
        finally:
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
        try:
            program.proc.wait(60)
        except subprocess.TimeoutExpired:
            self.note("the program did not end when its main window was closed")
            program.proc.kill()
            self.final_exit_clean = False
        status = self.end_of_life()
        if self.final_exit_clean is None:
            self.final_exit_clean = status == 0

    # ---- figures -------------------------------------------------------
    def report(self):
        out = self.out
        elapsed = time.monotonic() - self.t0
        build = "sanitizers" if self.args.sanitized else "release"
        print("", file=out)
        print("soak figures (%s build, %.1f minutes, seed %d)" % (build, elapsed / 60.0, self.seed),
              file=out)
        print("  events sent: %d (%s)" % (self.events, ", ".join(
            "%s %d" % (k, v) for k, v in sorted(self.events_by_kind.items()))), file=out)
        print("  file swaps: %d; program starts: %d; restarts after the program ended: %d"
              % (self.swaps, self.life, self.restarts), file=out)
        print("  windows opened: %s" % ", ".join("%s %d" % (k, v) for k, v in sorted(self.opened.items())),
              file=out)
        print("  champion dialogs reached: %s" % ", ".join(
            "%s %d" % (k, v) for k, v in sorted(self.champions.items())), file=out)
        print("  right answers counted in the tallies: %s" % ", ".join(
            "%s %d" % (k, self.stars_won.get(k, 0)) for k in EXERCISES), file=out)
        print("  error boxes explained by the files: %d" % self.explained_boxes, file=out)
        lat = self.latencies
        if lat:
            print("  event loop answer: median %.0f ms, 99th percentile %.0f ms, worst %.0f ms "
                  "(worst %.0f ms once the machine's own delay is taken off); driver's worst stall %.0f ms"
                  % (percentile(lat, 0.5) * 1000, percentile(lat, 0.99) * 1000,
                     self.worst_raw_latency * 1000, self.worst_excused_latency * 1000,
                     self.ticker.worst * 1000), file=out)
        rss_slopes = []
        shared_excess = []
        fd_growths = []
        widget_growths = []
        for program in self.lives:
            age = (program.samples[-1].age if program.samples else 0.0)
            # Judged once the first minute is over and every window has been
            # used: what a first use loads is not growth.
            start = max(60.0, program.toured_at or TOUR_SECONDS)
            def growth_of(field):
                return slope_per_hour(mib(minute_minima(program.samples, field, start)))

            rss = growth_of("rss")
            # The program's own memory: resident memory less the pictures
            # the X server shares with it for its windows. A window's picture
            # is made at its first showing and kept while the window lives;
            # a dialog's goes with the dialog, so the total moves by a window's
            # size (2.4 MiB at 1024 x 768) as dialogs come and go, whatever
            # the minute.
            own = growth_of("own")
            live = growth_of("heap")
            anon = growth_of("anon")
            paged = growth_of("file")
            later = [s for s in program.samples if s.age >= 60 and s.shared is not None]
            excess = [s.shared - s.stores for s in later if s.stores is not None]
            first = [s for s in program.samples if s.fds is not None]
            growth = None
            kept = []
            added = []
            after = [m for a, m in program.fd_maps if a >= 60]
            if len(after) >= 2:
                growth, kept, added = fd_growth(after)
                fd_growths.append((program.life, growth))
            start_rss = first[0].rss / 1024.0 if first and first[0].rss else 0.0
            end_rss = first[-1].rss / 1024.0 if first and first[-1].rss else 0.0
            shared = [s.shared / 1024.0 for s in later]
            print("  life %d: %.1f min, %s; RSS %.1f -> %.1f MiB; "
                  "growth from %.0f s on: the program's own %s (anonymous %s, read from files %s), "
                  "the whole %s, the live heap %s (the windows' "
                  "pictures shared with the X server: %s); open files %s -> %s%s"
                  % (program.life, age / 60.0,
                     "every window used after %.0f s" % program.toured_at if program.toured_at
                     else "not every window used",
                     start_rss, end_rss, start, per_hour(own), per_hour(anon), per_hour(paged),
                     per_hour(rss), per_hour(live),
                     "%.1f to %.1f MiB" % (min(shared), max(shared)) if shared else "n/a",
                     first[0].fds if first else "?", first[-1].fds if first else "?",
                     (", growth after the first minute %+d" % growth if growth is not None else "")
                     + ("; opened once and kept: " + ", ".join(kept) if kept else "")
                     + ("; more open at the end: " + ", ".join(added) if added else "")), file=out)
            if own is not None and age >= JUDGED_LIFE_MINUTES * 60.0:
                rss_slopes.append((program.life, own))
            if excess:
                shared_excess.append((program.life, max(excess) / 1024.0))
            counted = [n for a, n in program.widgets if a >= 60]
            if len(counted) >= 10:
                fifth = max(1, len(counted) // 5)
                widget_growth = min(counted[-fifth:]) - max(counted[:fifth])
                widget_growths.append((program.life, widget_growth))
                print("    live widgets with no box open: %d to %d, growth %+d; help box text at the end: "
                      "%d characters" % (min(counted), max(counted), widget_growth, program.help_text),
                      file=out)

        checks = []

        def check(name, ok, detail=""):
            checks.append(ok)
            print("  %s %s%s" % ("PASS" if ok else "FAIL", name, (": " + detail) if detail else ""),
                  file=out)

        print("checks:", file=out)
        check("crashes: %d" % len(self.crashes), not self.crashes,
              "; ".join("life %d status %d" % c for c in self.crashes))
        check("sanitizer reports: %d" % len(self.sanitizer_reports), not self.sanitizer_reports,
              "; ".join(p for _, p in self.sanitizer_reports))
        check("hangs over %.0f s: %d" % (HANG_SECONDS, len(self.hangs)), not self.hangs)
        check("unexplained error boxes: %d" % len(self.unexplained), not self.unexplained,
              "; ".join("%r" % (t,) for _, _, t in self.unexplained[:5]))
        check("unreachable states: %d" % len(self.unreachable), not self.unreachable)
        check("start-ups answered: %d of %d" % (self.life - len(self.startup_failures), self.life),
              not self.startup_failures)
        check("clean exit at the end", bool(self.final_exit_clean))
        for life, age, witness in self.early_ends:
            print("  life %d ended before its budget, at %.1f s: %s"
                  % (life, age, " / ".join(witness) or "the probe saw no way out"), file=out)
        unwitnessed = [life for life, _, witness in self.early_ends
                       if not any(w.startswith("end: close of") for w in witness)]
        check("ends before the budget with no close of the main window seen: %d"
              % len(unwitnessed), not unwitnessed,
              ", ".join("life %d" % life for life in unwitnessed))
        check("open files do not grow", all(g <= 0 for _, g in fd_growths),
              ", ".join("life %d %+d" % g for g in fd_growths))
        check("live widgets do not grow", all(g <= 0 for _, g in widget_growths),
              ", ".join("life %d %+d" % g for g in widget_growths))
        if not self.args.sanitized:
            what = ("resident memory growth under 1 MiB/h after the first minute and every "
                    "window's first use, the windows' shared pictures set aside (lives of %.0f min "
                    "or more)" % JUDGED_LIFE_MINUTES)
            if rss_slopes:
                worst = max(s for _, s in rss_slopes)
                check(what + ": worst %.2f MiB/h" % worst, worst < 1.0)
            elif self.args.minutes >= 2 * JUDGED_LIFE_MINUTES:
                check(what, False, "no life lasted %.0f min" % JUDGED_LIFE_MINUTES)
            else:
                print("  (no life lasted %.0f minutes: resident memory growth not judged)"
                      % JUDGED_LIFE_MINUTES, file=out)
            if shared_excess:
                worst = max(e for _, e in shared_excess)
                check("shared memory no more than the pictures of the windows alive "
                      "(worst excess %.2f MiB)" % worst, worst < SHARED_SLACK_MIB)
        missing = [f for f in FORMS if f not in self.opened]
        check("every window opened", not missing, "never: " + ", ".join(missing) if missing else "")
        if self.args.minutes >= self.args.coverage_minutes:
            unreached = [c for c, n in self.champions.items() if n == 0]
            check("every champion dialog reached", not unreached,
                  "never: " + ", ".join(unreached) if unreached else "")
        passed = sum(1 for ok in checks if ok)
        failed = len(checks) - passed
        print("%d passed, %d failed" % (passed, failed), file=out)
        return 0 if failed == 0 else 1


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
    parser.add_argument("--coverage-minutes", type=float, default=10.0,
                        help="shorter runs do not require every champion dialog")
    args = parser.parse_args()
    if args.logdir is None:
        args.logdir = os.path.join(os.getcwd(), "soak-logs")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(2))
    return Soak(args).run()


if __name__ == "__main__":
    sys.exit(main())
