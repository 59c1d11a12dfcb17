# SPDX-License-Identifier: GPL-3.0-or-later
"""Memory and open files: sampled from /proc, and their growth per hour."""

import collections
import os
import time

from .limits import SAMPLE_SECONDS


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


class Sampling:
    """A sample of the program's memory and open files, every few seconds."""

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
