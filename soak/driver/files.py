# SPDX-License-Identifier: GPL-3.0-or-later
"""The files beside the program: swapped for good ones, hostile ones or none, and the
error boxes each state explains."""

import json
import os
import shutil
import time


# The hostile files, described once for this soak and for tests/tst_hostile.cpp.
CATALOGUE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir,
                         "tests", "hostile-files.json")
with open(CATALOGUE, encoding="utf-8") as _f:
    _HOSTILE = json.load(_f)
MAKERS = _HOSTILE["kinds"]
FAMILIES = {family["family"]: family for family in _HOSTILE["files"]}

PICTURES = FAMILIES["pictures"]["names"]
WORDS, = FAMILIES["word list"]["names"]
SENTENCES, = FAMILIES["sentence file"]["names"]
FILES = PICTURES + [WORDS, SENTENCES]


def soak_kinds(family):
    return [k["kind"] for k in FAMILIES[family]["kinds"] if k.get("soak", True)]


PICTURE_KINDS = soak_kinds("pictures")
WORD_KINDS = soak_kinds("word list")
SENTENCE_KINDS = soak_kinds("sentence file")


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
        return hostile_bytes(MAKERS[state], good)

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
        make = MAKERS.get(state, {}).get("make")
        if make == "directory":
            self.history.append((now(), name, "missing"))
            self.remove(name)
            os.mkdir(path)
        elif make == "link":
            os.symlink(os.path.join(self.path, MAKERS[state]["to"]), temp)
            os.replace(temp, path)
        elif make == "sparse":
            with open(temp, "wb") as f:
                f.truncate(MAKERS[state]["mib"] << 20)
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


def hostile_bytes(maker, good):
    """The bytes of a hostile kind that is a plain file, made from the good
    file where the kind is a damaged copy of it."""
    make = maker["make"]
    if make == "bytes":
        return bytes(maker["length"])
    if make == "noise":
        noise = bytearray((i * maker["factor"] + maker["offset"]) % 256
                          for i in range(maker["length"]))
        noise[maker["nul"]] = 0
        return bytes(noise)
    if make == "cut":
        return good[: len(good) // 2 if maker["keep"] == "half" else maker["keep"]]
    if make == "patch":
        data = (maker["text"].encode("ascii") if "text" in maker
                else b"".join(n.to_bytes(4, "little") for n in maker["le32"]))
        return good[: maker["at"]] + data + good[maker["at"] + len(data):]
    if make == "records":
        out = bytearray()
        first, last = maker["first"], maker["last"]
        low, high = (t.encode("ascii") * 40 for t in maker["texts"])
        for length in range(first, min(last, first + maker["records"] - 1) + 1):
            out += bytes([length]) + low + bytes([last - length + first]) + high
        return bytes(out)
    return None


def expected_messages(name, state):
    """What the program may say of a file in a state: the messages of every
    step that uses it."""
    if state == "valid":
        return set()
    family = next(f for f in FAMILIES.values() if name in f["names"])
    if state == "missing":
        says = family["missing"]
    else:
        kind = next((k for k in family["kinds"] if k["kind"] == state), {})
        says = kind.get("says", []) + kind.get("says at opening", [])
    return {text.replace("%s", name) for text in says}
