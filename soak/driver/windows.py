# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's windows and widgets as the probe names them, and where they lie on the
screen."""


FORMS = ["Grandipeti", "OKBottomDlg1", "Form1", "Form2", "Form111", "Form1111"]
EXERCISES = ["Form1", "Form2", "Form111", "Form1111"]
CHAMPIONS = {"TOKBottomDlg": "Form1", "TOKBottomDlg2": "Form2",
             "TOKBottomDlg3": "Form111", "TOKBottomDlg4": "Form1111"}
def stars(tokens):
    """The star row's images, one for each token of a series."""
    return ["Image%d" % k for k in range(3, 3 + tokens)]
# The menu's entry for each window it opens.
MENU_ENTRIES = {"Form1": "Panel1", "Form2": "Panel2", "Form111": "Panel5", "Form1111": "Panel6",
                "OKBottomDlg1": "Button1"}
SCREEN = (1024, 768)  # the Xvfb screen the program runs on
def tallies(tokens):
    """Every tally a series can show: from none to every token won."""
    return {"1" * n for n in range(0, tokens + 1)}


# The window manager's title bar, above a window's client area, a little
# taller than openbox's. Qt's idea of a window's frame lags behind the window
# manager (a maximised window may still show its old frame), so the bar is
# placed from the client area, which the program always knows.
TITLE_BAR = 30
BORDER = 6


def title_bar(window):
    x, y, w, h = window["g"]
    return (x - BORDER, y - TITLE_BAR, w + 2 * BORDER, TITLE_BAR)


def top_modal(windows):
    """The modal window that takes the input, or None. A box opened from a
    modal dialog blocks the dialog under it: input or a close sent to the
    dialog does nothing while the box is open."""
    modal = [w for w in windows if w.get("modal") or w.get("cls") == "QMessageBox"]
    for window in modal:
        if window.get("topModal"):
            return window
    return modal[-1] if modal else None
