# SPDX-License-Identifier: GPL-3.0-or-later
"""What the end-to-end tests on the accessibility bus share (accessibility.py,
orca.py): waiting on the bus, the tree of shown widgets, and one run of the
built program in a folder of its own. Uses the system Python's pyatspi."""
import os
import shutil
import subprocess
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

# A loaded machine may answer slowly: these bound a wait, they are not
# measured.
PATIENCE = 60
Atspi.set_timeout(30000, 60000)


class Stop(Exception):
    """What a walk cannot go on after."""


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, predicate, patience=PATIENCE):
    end = time.monotonic() + patience
    while True:
        pump()
        try:
            found = predicate()
        except (GLib.GError, RuntimeError, AttributeError):
            found = None
        if found:
            return found
        if time.monotonic() > end:
            raise Stop("nothing came: " + what)
        time.sleep(0.05)


def children(acc):
    return [acc.getChildAtIndex(i) for i in range(acc.childCount)]


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def shown_descendants(acc):
    out = []
    for child in children(acc):
        if child is None or not showing(child):
            continue
        out.append(child)
        out.extend(shown_descendants(child))
    return out


# The text box named the prefix, or named after it and its text ("Lettre : b").
def box_named(window, prefix):
    for acc in shown_descendants(window):
        if acc.getRole() == pyatspi.ROLE_TEXT and (acc.name == prefix
                                                   or acc.name.startswith(prefix + " : ")):
            return acc
    return None


def corrected_sentences(datadir):
    """The sentences of the data folder's readable source, each as shown and
    as corrected."""
    table = {}
    with open(os.path.join(datadir, "phrases.txt"), encoding="utf-8") as source:
        for line in source:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            shown, _, corrected = line.partition("\t")
            if not corrected:
                corrected = shown
                shown = "".join(c.lower() if "A" <= c <= "Z" else c for c in shown)
            table[shown] = corrected
    return table


class ProgramRun:
    """One run of the program in a folder of its own holding copies of the
    data folder's files (but those left out), found on the bus by its pid.
    Every read asks the program: nothing read earlier stands in for it."""

    def __init__(self, program, datadir, prefix, arguments=(), leave_out=()):
        self.folder = tempfile.mkdtemp(prefix=prefix)
        for name in os.listdir(datadir):
            if name not in leave_out:
                shutil.copy(os.path.join(datadir, name), self.folder)
        self.log = open(os.path.join(self.folder, "program.log"), "w")
        # Only this folder lends files: a Grandipeti installed on the machine
        # would otherwise fill in one left out.
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(self.folder, "no-user-files"),
                   XDG_DATA_DIRS=os.path.join(self.folder, "no-school-files"))
        self.process = subprocess.Popen([program, *arguments], cwd=self.folder, stdout=self.log,
                                        stderr=subprocess.STDOUT, env=env)
        self.app = wait_for("the program on the accessibility bus", self.find_app)
        self.app.set_cache_mask(Atspi.Cache.NONE)

    def find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def windows(self):
        return [w for w in children(self.app) if w is not None and showing(w)]

    def wait_gone(self, what, window):
        wait_for(what + " closed", lambda: window not in self.windows() or not showing(window))

    def end(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)
