# SPDX-License-Identifier: GPL-3.0-or-later
"""What the program's voice is heard saying, for the scripts that listen to
it (voice-play.py, voice-session.py, voice-heard.py): the test's sound server
has a null sink "grandipeti", whose monitor is recorded here, and the phrases
the program may say are rendered by voice-render, the program's own engine
writing to a file, to be compared with what was recorded.

- Listener records the monitor on a thread, every read stamped with
  time.monotonic(), and finds in the recording the moments of silence and the
  utterances: from a first loud sample to the last loud one before at least
  GAP seconds of silence (a phrase's own pauses, after a spelled letter or
  "...", stay under a second);
- Renderer runs voice-render, its renders cached on disk;
- match() tells which rendered phrase an utterance is: the durations, and
  how well their 10 ms loudness envelopes follow each other, onsets
  aligned. The envelope tells phrases apart, but hardly one letter's name
  or one number from another in the same phrase ("bé" from "dé"): the
  scripts take those from the screen.

Python 3's standard library only."""
import array
import bisect
import hashlib
import math
import os
import subprocess
import sys
import threading
import time
import wave

LOUD = 200      # a sample louder than this is heard: far above a null sink's zeros
GAP = 1.2       # the silence that ends an utterance
FRAME = 0.01    # the envelope's step, in seconds
FLOOR = 20.0    # the envelope's floor (RMS), below anything audible
MAX_LAG = 5     # frames the onsets may differ by, either way
WINDOW = 100    # frames compared at once
DRIFT = 8       # frames a window may shift from the one before it


def _loud_in(samples):
    return bool(samples) and (max(samples) > LOUD or min(samples) < -LOUD)


def trimmed(samples):
    """The samples from the first loud one to the last loud one."""
    first = next((i for i, s in enumerate(samples) if abs(s) > LOUD), None)
    if first is None:
        return samples[:0]
    last = len(samples) - 1
    while abs(samples[last]) <= LOUD:
        last -= 1
    return samples[first:last + 1]


def envelope(samples, rate):
    """Log RMS loudness of each FRAME of the samples."""
    step = rate * FRAME
    out = []
    n = int(len(samples) / step)
    for k in range(n):
        chunk = samples[int(k * step):int((k + 1) * step)]
        power = sum(s * s for s in chunk) / max(len(chunk), 1)
        out.append(math.log(max(math.sqrt(power), FLOOR)))
    return out


def _pearson(xs, ys):
    """Pearson's correlation, and the spread of ys (its weight)."""
    n = len(xs)
    mx = sum(xs) / n
    my = sum(ys) / n
    sxy = sum((x - mx) * (y - my) for x, y in zip(xs, ys))
    sxx = sum((x - mx) ** 2 for x in xs)
    syy = sum((y - my) ** 2 for y in ys)
    if sxx <= 0 or syy <= 0:
        return 0.0, math.sqrt(syy / n)
    return sxy / math.sqrt(sxx * syy), math.sqrt(syy / n)


def _at(envelope, i):
    return envelope[i] if 0 <= i < len(envelope) else math.log(FLOOR)


def _aligned_correlation(heard, rendered):
    """How well the heard envelope follows the rendered one: the rendered
    one cut in windows of WINDOW frames, each compared with the heard one
    where it fits best, within DRIFT frames of where the window before it
    fitted (the sound server and the engine's chunks may shift a phrase by
    some tens of milliseconds on the way, or hold it back a moment), the
    first within MAX_LAG of the onset; the windows' correlations averaged,
    weighted by how much the rendered one varies in each (a window of
    silence says little). Past either end, silence."""
    offset = 0
    total = weights = 0.0
    for start in range(0, max(len(rendered), 1), WINDOW):
        ys = [_at(rendered, i) for i in range(start, start + WINDOW)]
        lags = range(-MAX_LAG, MAX_LAG + 1) if start == 0 else \
            range(offset - DRIFT, offset + DRIFT + 1)
        best = None
        for lag in lags:
            r, weight = _pearson([_at(heard, i + lag) for i in range(start, start + WINDOW)], ys)
            if best is None or r > best[0]:
                best = (r, weight, lag)
        r, weight, offset = best
        total += r * weight
        weights += weight
    # The heard sound running on past the rendered one is a worse match.
    tail = len(heard) - (len(rendered) + offset)
    if tail > 0:
        weights += weights * tail / max(len(rendered), 1)
    return total / weights if weights else 0.0


class Sound:
    """Samples at a rate, trimmed to what is heard, with their envelope."""

    def __init__(self, samples, rate, start=None, end=None):
        self.samples = trimmed(samples)
        self.rate = rate
        self.start = start  # when its first loud sample was heard (monotonic), if recorded
        self.end = end      # and its last
        self.envelope = envelope(self.samples, rate)

    @property
    def duration(self):
        return len(self.samples) / self.rate

    def save(self, path):
        """As a WAV file, to listen to."""
        with wave.open(path, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(self.rate)
            samples = array.array("h", self.samples)
            if sys.byteorder != "little":
                samples.byteswap()
            out.writeframes(samples.tobytes())


def then(*sounds):
    """Sounds said one after the other, as the voice says a following phrase
    after the one it follows: each render's own silences kept between them."""
    joined = array.array("h")
    for sound in sounds:
        joined.extend(sound.raw)
    return Sound(joined, sounds[0].rate)


class Render(Sound):
    """One phrase as voice-render made it; raw keeps its leading and trailing
    silence, for then()."""

    def __init__(self, raw, rate, text):
        super().__init__(raw, rate)
        self.raw = raw
        self.text = text


class Renderer:
    """voice-render's output for an event and item; kept on disk
    beside the tool, each render under a name made of the tool's own
    identity (its size and time) and the arguments, so a rebuilt phrase table
    is rendered anew."""

    def __init__(self, tool=None, cache=None):
        self.tool = tool or os.environ.get("VOICE_RENDER") or "voice-render"
        stat = os.stat(self.tool)
        self.identity = f"{stat.st_size}:{stat.st_mtime_ns}"
        self.cache = cache or os.path.join(os.path.dirname(os.path.abspath(self.tool)),
                                           "voice-render-cache")
        os.makedirs(self.cache, exist_ok=True)
        self.memory = {}

    def _key(self, args):
        return hashlib.sha1("\0".join([self.identity, *args]).encode()).hexdigest()

    def text(self, event, item=None):
        """The phrase's text, as the program builds it."""
        args = ["--print", event] + ([item] if item is not None else [])
        return subprocess.run([self.tool, *args], check=True, capture_output=True,
                              text=True).stdout.rstrip("\n")

    def render(self, event, item=None):
        """The phrase of the event about the item; None where it says nothing."""
        args = [event] + ([item] if item is not None else [])
        key = self._key(args)
        if key in self.memory:
            return self.memory[key]
        path = os.path.join(self.cache, key)
        if not os.path.exists(path):
            done = subprocess.run([self.tool, *args], capture_output=True)
            if done.returncode == 3:
                self.memory[key] = None
                return None
            if done.returncode != 0:
                raise RuntimeError(f"voice-render {' '.join(args)}: {done.stderr.decode()}")
            rate = int(done.stderr.decode().split("rate ")[1].split()[0])
            text = self.text(event, item)
            # Written whole, then renamed: two runs never read half a render.
            with open(path + ".new", "wb") as out:
                out.write(f"{rate}\n{text}\n".encode() + done.stdout)
            os.replace(path + ".new", path)
        with open(path, "rb") as stored:
            rate, text, raw = stored.read().split(b"\n", 2)
        samples = array.array("h")
        samples.frombytes(raw)
        if sys.byteorder != "little":
            samples.byteswap()
        result = Render(samples, int(rate), text.decode())
        self.memory[key] = result
        return result

    def rate(self):
        return self.render("okButton").rate


def match(heard, candidates):
    """The candidate the heard sound is, by loudness envelopes aligned on
    their onsets: (name, score) of the best, and every candidate's score.
    A score is the correlation (_aligned_correlation), times the ratio of
    the shorter duration to the longer; a candidate twice as long as the
    sound or more, or half as long or less, gets none. candidates: name ->
    Sound (None ones are left out)."""
    scores = {}
    for name, sound in candidates.items():
        if sound is None or not sound.envelope or not heard.envelope:
            continue
        ratio = min(heard.duration, sound.duration) / max(heard.duration, sound.duration)
        if ratio < 0.5:  # twice as long or half: no match, and not worth the correlation
            continue
        scores[name] = _aligned_correlation(heard.envelope, sound.envelope) * ratio
    if not scores:
        return None, 0.0, scores
    best = max(scores, key=scores.get)
    return best, scores[best], scores


def match_opening(heard, candidates):
    """As match(), for a sound that is the opening of a longer phrase (cut
    off, or still going on): each candidate is compared over the shorter
    of the two."""
    scores = {}
    for name, sound in candidates.items():
        if sound is None or not sound.samples:
            continue
        length = min(len(heard.samples), len(sound.samples))
        _, score, _ = match(Sound(heard.samples[:length], heard.rate),
                            {name: Sound(sound.samples[:length], sound.rate)})
        scores[name] = score
    if not scores:
        return None, 0.0, scores
    best = max(scores, key=scores.get)
    return best, scores[best], scores


class Listener:
    """The null sink's monitor, recorded from start() to stop(). Each read of
    parec's output is stamped with time.monotonic() as it comes, and a
    sample's time is its read's: an upper bound, by parec's 10 ms latency
    and the reading thread's wake-up."""

    def __init__(self, rate, device="grandipeti.monitor"):
        self.rate = rate
        self.device = device
        self.samples = array.array("h")
        self.counts = []        # the samples read so far, at each read
        self.times = []         # and the monotonic time of that read
        self.last_loud = -1     # the index of the last loud sample
        self.changed = threading.Condition()
        self.process = None
        self.thread = None

    def start(self):
        self.process = subprocess.Popen(
            ["parec", "-d", self.device, "--raw", "--format=s16le", "--channels=1",
             f"--rate={self.rate}", "--latency-msec=10"], stdout=subprocess.PIPE, bufsize=0)
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()
        # Recording only once parec delivers.
        with self.changed:
            if not self.changed.wait_for(lambda: self.times, 10):
                raise RuntimeError("parec records nothing from " + self.device)
        return self

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.thread:
            self.thread.join(5)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    def _read(self):
        fd = self.process.stdout.fileno()
        odd = b""
        while True:
            data = os.read(fd, 4096)
            stamp = time.monotonic()
            if not data:
                break
            data = odd + data
            whole = len(data) & ~1
            odd = data[whole:]
            block = array.array("h")
            block.frombytes(data[:whole])
            if sys.byteorder != "little":
                block.byteswap()
            with self.changed:
                base = len(self.samples)
                self.samples.extend(block)
                if _loud_in(block):
                    i = len(block) - 1
                    while abs(block[i]) <= LOUD:
                        i -= 1
                    self.last_loud = base + i
                self.counts.append(len(self.samples))
                self.times.append(stamp)
                self.changed.notify_all()
        with self.changed:
            self.changed.notify_all()

    # Times and places in the recording (under self.changed).
    def _time_of(self, index):
        """When the sample of that index was recorded: the time of the read
        that brought it. The sound server hands the monitor what the sink
        has mixed, a burst ahead of its clock at times, so the reads tell no
        finer time; this one is late by parec's latency at most."""
        first = bisect.bisect_right(self.counts, index)  # the first read that holds it
        if first == len(self.counts):  # not read yet: as if it came now
            return time.monotonic() + (index - len(self.samples)) / self.rate
        return self.times[first]

    def _index_at(self, moment):
        """The first sample recorded at or after the moment: the first of the
        first read that came then or later."""
        k = bisect.bisect_left(self.times, moment)
        if k == len(self.times):
            return len(self.samples)
        return self.counts[k - 1] if k > 0 else 0

    def time_of(self, index):
        with self.changed:
            return self._time_of(index)

    def now_recorded(self):
        """The time of the latest sample recorded."""
        with self.changed:
            return self._time_of(len(self.samples) - 1)

    def wait_quiet(self, seconds, patience=60):
        """Waits until the last `seconds` recorded are silent; False if they
        never were within `patience` seconds."""
        end = time.monotonic() + patience
        with self.changed:
            while True:
                if (len(self.samples) - 1 - self.last_loud) >= seconds * self.rate:
                    return True
                left = end - time.monotonic()
                if left <= 0:
                    return False
                self.changed.wait(min(left, 0.1))

    def _wait_samples(self, count, until):
        """Waits until `count` samples are recorded or the moment has passed."""
        while len(self.samples) < count:
            left = until - time.monotonic()
            if left <= 0:
                return False
            self.changed.wait(min(left, 0.1))
        return True

    def first_loud(self, after, patience):
        """The index of the first loud sample recorded after the moment, or
        None when none comes within `patience` seconds of it."""
        block = max(1, self.rate // 200)
        with self.changed:
            at = self._index_at(after)
            until = after + patience
            while True:
                if not self._wait_samples(at + block, until):
                    # What came before the wait ended still counts.
                    chunk = self.samples[at:]
                    if _loud_in(chunk):
                        return at + next(i for i, s in enumerate(chunk) if abs(s) > LOUD)
                    return None
                chunk = self.samples[at:at + block]
                if _loud_in(chunk):
                    index = at + next(i for i, s in enumerate(chunk) if abs(s) > LOUD)
                    if self._time_of(index) > until:
                        return None
                    return index
                at += block

    def utterance(self, after, patience=8.0, gap=GAP, longest=90.0):
        """What is heard from the first loud sample after the moment (coming
        within `patience` seconds) to the last loud one before `gap` seconds
        of silence; None when nothing is heard."""
        onset = self.first_loud(after, patience)
        if onset is None:
            return None
        quiet = int(gap * self.rate)
        block = max(1, self.rate // 200)
        with self.changed:
            last = onset
            at = onset + 1
            stop_at = time.monotonic() + longest + gap + 5
            while at - last < quiet and at - onset < longest * self.rate:
                if not self._wait_samples(at + block, stop_at):
                    break
                chunk = self.samples[at:at + block]
                if _loud_in(chunk):
                    i = len(chunk) - 1
                    while abs(chunk[i]) <= LOUD:
                        i -= 1
                    last = at + i
                at += block
            return Sound(self.samples[onset:last + 1], self.rate, self._time_of(onset),
                         self._time_of(last))

    def heard_between(self, begin, end):
        """What was heard between two moments, trimmed to what is loud."""
        with self.changed:
            return Sound(self.samples[self._index_at(begin):self._index_at(end)], self.rate)

    def last_loud_between(self, begin, end):
        """The time of the last loud sample recorded between two moments, or
        None."""
        with self.changed:
            lo, hi = self._index_at(begin), self._index_at(end)
            chunk = self.samples[lo:hi]
            if not _loud_in(chunk):
                return None
            i = len(chunk) - 1
            while abs(chunk[i]) <= LOUD:
                i -= 1
            return self._time_of(lo + i)
