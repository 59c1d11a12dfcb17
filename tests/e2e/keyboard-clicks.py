#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built program played with the pointer alone, as on a whiteboard with
no keyboard at hand (run by keyboard-clicks.sh, on an accessibility bus of
its own, in the X display it is given):

    keyboard-clicks.py PROGRAM DATADIR

The program starts with --clavier. Exercises 2, 3 and 4 open from their menu
entries and are each played to a right answer, exercise 2 on to its
champion dialog: the item read through the accessibility bus, every letter
typed by a pointer click (xdotool) on the on-screen key that shows it, the
case key clicked when the case changes, the answer checked by a click on
the mascot. No key event is sent: the answer box holds what the clicks
typed, or the run fails.
"""
import os
import re
import subprocess
import sys
import time

from atspitree import (ProgramRun, Stop, box_named, corrected_sentences, shown_descendants,
                       wait_for)
import pyatspi

PROGRAM = os.path.abspath(sys.argv[1])
DATADIR = os.path.abspath(sys.argv[2])
TOKENS = int(os.environ["GRANDIPETI_TOKENS"])
SENTENCES = corrected_sentences(DATADIR)
RIGHT = "Bravo...Bonne réponse !"


def find(window, role, name):
    for acc in shown_descendants(window):
        if acc.getRole() == role and acc.name == name:
            return acc
    return None


def need(window, role, name):
    return wait_for("%s %r" % (role, name), lambda: find(window, role, name))


def click(acc):
    """A left click of the pointer in the middle of what the bus says the
    widget covers on the screen."""
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = box.x + box.width // 2, box.y + box.height // 2
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)
    time.sleep(0.05)


def button(window, name):
    return need(window, pyatspi.ROLE_PUSH_BUTTON, name)


def text_of(acc):
    return acc.queryText().getText(0, -1)


def type_with_keys(window, text):
    """Clicks the keys for the text; the case key whenever the next letter is
    in the case the keys do not show."""
    for c in text:
        if c == " ":
            click(button(window, "Espace"))
            continue
        key = find(window, pyatspi.ROLE_PUSH_BUTTON, c)
        if key is None:
            click(button(window, "Majuscules" if c.isupper() else "Minuscules"))
            key = button(window, c)
        click(key)


def answer_with_keys(window, answer):
    box = wait_for("the answer box", lambda: box_named(window, "Ta réponse"))
    type_with_keys(window, answer)
    wait_for("%r typed by the keys" % answer, lambda: text_of(box) == answer)
    click(button(window, "Vérifier ta réponse"))
    wait_for("the praise", lambda: find(window, pyatspi.ROLE_LABEL, RIGHT))


def shown_item(window, what, pattern):
    def item():
        box = box_named(window, what)
        return box if box is not None and re.fullmatch(pattern, text_of(box)) else None

    return text_of(wait_for("the %s shown" % what, item))


def letter_rounds(program, window):
    for won in range(1, TOKENS + 1):
        click(button(window, "Choisir une lettre au hasard"))
        letter = shown_item(window, "Lettre", "[A-Za-z]")
        answer_with_keys(window, letter.swapcase())
        if won == TOKENS:
            dialog = program.wait_dialog()
            click(button(dialog, "Recommencer"))
            program.wait_gone("the champion dialog", dialog)
        print("exercise 2: %s answered %s with the keys (%d)" % (letter, letter.swapcase(), won))


def word_round(window):
    click(button(window, "Nouveau mot"))
    word = shown_item(window, "Mot", ".+")
    task = wait_for("the task", lambda: find(window, pyatspi.ROLE_LABEL, "en Majuscule")
                    or find(window, pyatspi.ROLE_LABEL, "en Minuscule"))
    answer = word.upper() if task.name == "en Majuscule" else word.lower()
    answer_with_keys(window, answer)
    print("exercise 3: %s answered %s with the keys" % (word, answer))


def sentence_round(window):
    shown = shown_item(window, "Phrase", ".+")
    answer_with_keys(window, SENTENCES[shown])
    print("exercise 4: %r answered %r with the keys" % (shown, SENTENCES[shown]))


class Program(ProgramRun):
    def window_with(self, name, window_role=None):
        for window in self.windows():
            if window_role is not None and window.getRole() != window_role:
                continue
            if find(window, pyatspi.ROLE_PUSH_BUTTON, name) is not None:
                return window
        return None

    def wait_window(self, what, name, window_role=None):
        return wait_for(what, lambda: self.window_with(name, window_role))

    def wait_dialog(self):
        return self.wait_window("the champion dialog", "Recommencer", pyatspi.ROLE_DIALOG)


def main():
    program = Program(PROGRAM, DATADIR, "grandipeti-keys-", arguments=["--clavier"])
    try:
        menu = program.wait_window("the menu", "AIDE")
        for entry, marker, play in (
                ("Trouver la majuscule ou la minuscule d'une lettre", "Choisir une lettre au hasard",
                 lambda window: letter_rounds(program, window)),
                ("Mettre un mot en majuscule ou en minuscule", "Nouveau mot", word_round),
                ("Corriger la phrase", "Nouvelle phrase", sentence_round)):
            click(need(menu, pyatspi.ROLE_PUSH_BUTTON, entry))
            window = program.wait_window(entry, marker)
            # Shown at the opening, as the teacher asked.
            button(window, "Effacer")
            play(window)
            click(button(window, "Sommaire"))
            program.wait_gone(entry, window)
    except Stop as stop:
        print("FAIL: %s" % stop)
        return 1
    finally:
        program.end()
    print("all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
