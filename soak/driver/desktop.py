# SPDX-License-Identifier: GPL-3.0-or-later
"""The X display with its window manager, and the sound server the speaking lives
play into."""

import os
import select
import shutil
import subprocess
import time

from .windows import SCREEN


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
