# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the program's widgets appear on the screen, for the scripts that
point and click at them with xdotool (voice-play.py, voice-session.py), as
screen.sh finds them for the shell scripts: a screenshot (ImageMagick's
import), the box around every pixel of one colour, and from it the factor
and origin at which a window draws its layout; or, for a dialog, the active
window's own geometry (xwininfo)."""
import os
import re
import subprocess
import time

# The boxes of one colour in each window's layout, as screen.sh's callers
# measure them: the menu's banner, exercise 1's violet "MAJUSCULE".
MENU_BANNER = ("#07EBBD", (109, 29, 623, 95))
EXERCISE1_CAPITAL = ("#8000FF", (562, 274, 115, 24))


def screen_size():
    out = subprocess.run(["xdpyinfo"], capture_output=True, text=True, check=True).stdout
    w, h = re.search(r"dimensions:\s+(\d+)x(\d+)", out).groups()
    return int(w), int(h)


def shot(folder, name):
    """A screenshot of the whole screen, the pointer out of the way (the
    bottom-right corner, over no widget that speaks)."""
    w, h = screen_size()
    subprocess.run(["xdotool", "mousemove", str(w), str(h)], check=True)
    time.sleep(1.5)
    path = os.path.join(folder, name + ".png")
    subprocess.run(["import", "-silent", "-window", "root", path], check=True)
    return path


def box_of(path, colour):
    """Left, top, width and height of the box around every pixel of that
    colour."""
    out = subprocess.run(["convert", path, "-fill", "white", "+opaque", colour, "-fill", "black",
                          "-opaque", colour, "-negate", "-format", "%@", "info:"],
                         capture_output=True, text=True, check=True).stdout
    w, h, x, y = (int(v) for v in re.split(r"[x+]", out.strip()))
    return x, y, w, h


class Layout:
    """A window's layout on the screen: a point of the layout at `factor`
    from `origin`."""

    def __init__(self, factor, origin):
        self.factor = factor
        self.origin = origin

    @classmethod
    def measured(cls, path, known):
        """From the box a colour of the layout makes on a screenshot."""
        colour, (lx, ly, lw, _) = known
        x, y, w, _ = box_of(path, colour)
        f = w / lw
        return cls(f, (x - f * lx, y - f * ly))

    @classmethod
    def active_window(cls, client_width):
        """The active window (a dialog), its client area `client_width`
        pixels wide in the layout."""
        window = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True,
                                check=True).stdout.strip()
        # xwininfo's absolute corner is the client area's (xdotool's own
        # geometry counts a title bar twice under openbox).
        out = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True,
                             check=True).stdout
        x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", out).group(1))
        y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", out).group(1))
        w = int(re.search(r"Width:\s+(\d+)", out).group(1))
        return cls(w / client_width, (x, y))

    def at(self, x, y):
        return (round(self.origin[0] + self.factor * x), round(self.origin[1] + self.factor * y))


def wait_window(name, patience=30):
    """Waits for a window of that title to show; its id."""
    end = time.monotonic() + patience
    while time.monotonic() < end:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[-1]
        time.sleep(0.1)
    return None
