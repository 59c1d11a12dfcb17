# SPDX-License-Identifier: GPL-3.0-or-later
"""Sending input through the real X server."""

import subprocess
import time


class Inputs:
    """Each action sent as xdotool, wmctrl or xclip would from a keyboard and mouse."""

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
            # The move that told the program had handled all input before an
            # Alt+F4: the live run sent it while checking, a replay sends it
            # here.
            moved = action.get("seen", {}).get("moved")
            if moved and self.replay is not None:
                self.xdo("mousemove", moved[0], moved[1], kind="pointer move")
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
