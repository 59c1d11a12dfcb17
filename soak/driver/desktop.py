# SPDX-License-Identifier: GPL-3.0-or-later
"""The X display with its window manager, and the sound server the speaking lives
play into."""

import os
import select
import shutil
import subprocess
import time

from .limits import LOAD_PER_CORE
from .windows import SCREEN


class Display:
    """Xvfb with openbox: on the display number given, or else on one Xvfb
    finds free itself (-displayfd), which no other server holds."""

    def __init__(self, workdir, number=None):
        xlog = open(os.path.join(workdir, "xvfb.log"), "w")
        screen = ["-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp"]
        if number is None:
            self.name = self.start_free(screen, xlog)
        else:
            self.name = self.start_on(number, screen, xlog)
        os.environ["DISPLAY"] = self.name
        wmlog = open(os.path.join(workdir, "openbox.log"), "w")
        self.wm = subprocess.Popen(["openbox"], stdout=wmlog, stderr=wmlog)
        time.sleep(1.0)

    def start_free(self, screen, xlog):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end)] + screen,
                                     pass_fds=[write_end], stdout=xlog, stderr=xlog)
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
        return ":" + number.decode().strip()

    def start_on(self, number, screen, xlog):
        """Xvfb on :number, taken as started only when the display's lock
        file names it: a server already there answers too, and is another
        session's."""
        self.xvfb = subprocess.Popen(["Xvfb", ":%d" % number] + screen, stdout=xlog, stderr=xlog)
        lock = "/tmp/.X%d-lock" % number
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and self.xvfb.poll() is None:
            try:
                with open(lock) as f:
                    if int(f.read().strip() or 0) == self.xvfb.pid:
                        return ":%d" % number
            except (OSError, ValueError):
                pass
            time.sleep(0.1)
        if self.xvfb.poll() is None:
            self.xvfb.kill()
        raise RuntimeError("Xvfb did not start on :%d (another server there?)" % number)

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


class Load:
    """Busy loops, LOAD_PER_CORE a core, on for periods of the run drawn from
    its seed. The run is cut into equal slots, one for each period of about
    two minutes that the share asked makes, and each slot holds its period
    at a random place: the periods add up to the share and never overlap."""

    def __init__(self, rng, minutes, share):
        self.procs = []
        self.periods = []
        self.on_since = None
        self.loaded = 0.0
        self.cores = len(os.sched_getaffinity(0))
        total = minutes * 60.0 * share
        if total <= 0:
            return
        slots = max(1, round(total / 120.0))
        slot = minutes * 60.0 / slots
        length = total / slots
        for k in range(slots):
            start = k * slot + rng.uniform(0.0, slot - length)
            self.periods.append((start, start + length))

    def wanted(self, elapsed):
        return any(a <= elapsed < b for a, b in self.periods)

    def update(self, elapsed):
        """Starts or stops the loops for the run's time given; True when that
        changed them."""
        want = self.wanted(elapsed)
        if want == bool(self.procs):
            return False
        if want:
            # Each loop ends with the driver, even one killed outright.
            loop = "while kill -0 %d 2>/dev/null; do :; done" % os.getpid()
            self.procs = [subprocess.Popen(["sh", "-c", loop])
                          for _ in range(LOAD_PER_CORE * self.cores)]
            self.on_since = elapsed
        else:
            self.stop()
            self.loaded += elapsed - self.on_since
        return True

    def end(self, elapsed):
        """The loops stopped for good at the run's time given."""
        if self.procs:
            self.loaded += elapsed - self.on_since
            self.stop()

    def stop(self):
        for proc in self.procs:
            proc.kill()
        for proc in self.procs:
            proc.wait()
        self.procs = []

    def seconds(self, elapsed):
        """Time spent loaded up to the run's time given."""
        return self.loaded + (elapsed - self.on_since if self.procs else 0.0)
