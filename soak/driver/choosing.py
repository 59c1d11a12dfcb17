# SPDX-License-Identifier: GPL-3.0-or-later
"""What the monkey does next: random input, a first tour of every window, and play."""

import subprocess
import time

from .files import FILES, PICTURES, PICTURE_KINDS, SENTENCE_KINDS, WORDS, WORD_KINDS
from .limits import MOVE_HANDLED_SECONDS, SETTLE_SECONDS, TOUR_SECONDS
from .windows import (CHAMPIONS, EXERCISES, FORMS, MENU_ENTRIES, SCREEN, TITLE_BAR, title_bar,
                      top_modal)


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


class Choosing:
    """The choice of the next action from the last snapshot."""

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
            # Two presses at once ("space space") on the menu's exit picture
            # with the focus: the first opens the quit box, the second is
            # its "Oui".
            pressed = keys.split()
            if (window is not None and window.get("name") == "Grandipeti"
                    and any(key in ANSWERS_YES for key in pressed[1:])):
                return True
        if k == "type" and box and any(c in ANSWERS_YES for c in action["text"]):
            return True
        if (k == "type" and window is not None and window.get("name") == "Grandipeti"
                and any(c in ANSWERS_YES for c in action["text"][1:])):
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
        # Input sent before may still wait for the program, on a busy
        # machine for half a second and more: a click that hides the window
        # in front, handled only then, hands the focus to the main window
        # just as the Alt+F4 arrives. Once the program has handled a pointer
        # move into the window in front, it has handled all that came before.
        moved = self.handled_up_to_a_move(front)
        if moved is None:
            return None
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
                "moved": list(moved),
                "active": fresh.get("active"),
                "windows": [w.get("name") for w in fresh.get("windows", [])]}

    def handled_up_to_a_move(self, front):
        """Moves the pointer to a new point in the window in front and waits,
        up to MOVE_HANDLED_SECONDS, for the program to tell it has handled
        that move. The point, or None when it has not."""
        last = tuple(self.snapshot.get("lastMove", (-1, -1)))
        point = last
        for _ in range(8):
            point = self.point_in(front["g"])
            if point != last:
                break
        if point == last:
            return None
        self.xdo("mousemove", point[0], point[1], kind="pointer move")
        waited_until = time.monotonic() + MOVE_HANDLED_SECONDS
        while time.monotonic() < waited_until:
            fresh = self.probe()
            if fresh is None:
                return None
            self.snapshot = fresh
            if tuple(fresh.get("lastMove", ())) == point:
                return point
            time.sleep(0.05)
        return None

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
