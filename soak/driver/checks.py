# SPDX-License-Identifier: GPL-3.0-or-later
"""What a snapshot shows: error boxes matched with the files, and states no play can
reach."""

import time

from .windows import CHAMPIONS, EXERCISES, stars, tallies


class Checks:
    """The checks on every snapshot."""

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
                self.check_exercise(window, windows, snapshot["tokens"])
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

    def check_exercise(self, window, windows, tokens):
        widgets = window.get("w", {})
        tally = widgets.get("Memo4", {}).get("t")
        problems = []
        if tally is None:
            problems.append("no tally")
        elif tally not in tallies(tokens):
            problems.append("tally %r" % tally)
        else:
            lit = [k for k, star in enumerate(stars(tokens), start=1)
                   if widgets.get(star, {}).get("v")]
            # Every star shows at design, until an activation reset hides
            # them (one that fails on Mon.bmp does not): beside that, a star
            # lights only when the tally reaches it.
            design = len(lit) == tokens and window["name"] not in self.stars_hidden
            if len(lit) < tokens:
                self.stars_hidden.add(window["name"])
            beyond = [k for k in lit if k > len(tally)]
            if beyond and not design:
                problems.append("star(s) %s lit with a tally of %d"
                                % (",".join(map(str, beyond)), len(tally)))
        if tally in tallies(tokens):
            before = self.tallies.get(window["name"], 0)
            if len(tally) > before:
                self.stars_won[window["name"]] = self.stars_won.get(window["name"], 0) + len(tally) - before
            self.tallies[window["name"]] = len(tally)
        champion_open = [w for w in windows if CHAMPIONS.get(w.get("cls")) == window["name"]]
        if champion_open and tally is not None and len(tally) != tokens and tally != "":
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
