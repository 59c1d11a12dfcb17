# SPDX-License-Identifier: GPL-3.0-or-later
"""The files beside the program: swapped for good ones, hostile ones or none, and the
error boxes each state explains."""

import os
import shutil
import time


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
