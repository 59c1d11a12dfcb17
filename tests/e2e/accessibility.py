#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built program as a screen reader meets it, through the desktop's
accessibility bus alone (run by accessibility.sh, which gives it the buses):

    accessibility.py PROGRAM DATADIR

- every window (menu, help, the four exercises, each champion dialog, the
  quit box, an error box) is walked: each widget shown has a role; each that
  can be used has a non-empty French name and its actions, and no two of one
  window share a name; each label is named by its text, each picture named;
- exercise 1 and exercise 3 are played to a right answer through the bus:
  the letter or word read through the text interface, the answer pressed or
  inserted through the editable-text interface (what the key filter refuses
  is refused), the mascot pressed, the feedback read from the tree, and the
  feedback label's change arrives as an event;
- each exercise is then played to its champion dialog, "Recommencer" closes
  it, and "Oui" in the quit box ends the program with status 0.

Uses the system Python (/usr/bin/python3), which has Debian's pyatspi.
"""
import os
import re
import sys

from atspitree import (ProgramRun, Stop, box_named, children, corrected_sentences, pump,
                       shown_descendants, showing, wait_for)
import pyatspi

PROGRAM = os.path.abspath(sys.argv[1])
DATADIR = os.path.abspath(sys.argv[2])
# The tokens of a series, as the build reads them from the program.
TOKENS = int(os.environ["GRANDIPETI_TOKENS"])


CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_TOGGLE_BUTTON,
    pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_TEXT,
    pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_SCROLL_BAR,
    pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_COMBO_BOX,
}
# Names that are the program's widget names or Qt's English defaults, never
# what a French-speaking child should hear.
NOT_FRENCH = re.compile(
    r"^(Button|Memo|Panel|Image|Label|SpeedButton|Bevel|OKBtn|Form|Grandipeti\d)\d*$"
    r"|^(Close|Cancel|Yes|No|Help|Quit|Press|Button|Window|Dialog|Vertical|Horizontal"
    r"|Scroll ?bar|Line up|Line down|Page up|Page down|Position)$",
    re.IGNORECASE,
)

failures = []


def fail(what):
    failures.append(what)
    print("FAIL: " + what, flush=True)


def check(condition, what):
    if not condition:
        fail(what)
    return condition


# ---- The tree ----------------------------------------------------------------


def enabled(acc):
    return acc.getState().contains(pyatspi.STATE_ENABLED)


def actions(acc):
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def text_of(acc):
    text = acc.queryText()
    return text.getText(0, text.characterCount)


def has_interface(acc, query):
    try:
        query(acc)
        return True
    except NotImplementedError:
        return False


def find(window, role, name):
    for acc in shown_descendants(window):
        if acc.getRole() == role and (name is None or acc.name == name):
            return acc
    return None


def need(window, role, name):
    return wait_for("%s %r" % (role, name), lambda: find(window, role, name))


class Program(ProgramRun):
    """One run of the program in a folder of its own holding copies of data/."""

    def __init__(self, leave_out=()):
        super().__init__(PROGRAM, DATADIR, "grandipeti-a11y-", leave_out=leave_out)

    def window_with(self, role, name, window_role=None):
        for window in self.windows():
            if window_role is not None and window.getRole() != window_role:
                continue
            if find(window, role, name) is not None:
                return window
        return None

    def wait_window(self, what, role, name, window_role=None):
        return wait_for(what, lambda: self.window_with(role, name, window_role))


def press(acc):
    names = actions(acc)
    if not check("Press" in names, "%r answers to no Press" % acc.name):
        raise Stop("cannot press %r" % acc.name)
    acc.queryAction().doAction(names.index("Press"))


# ---- The walk ------------------------------------------------------------------

walked = []


def walk(window, what):
    """Checks every widget shown in the window and prints the window's tree."""
    walked.append(what)
    print("\n== %s: %s %r" % (what, window.getRoleName(), window.name), flush=True)
    check(window.name != "", "%s: window without a name" % what)
    names = {}

    def visit(acc, depth):
        role = acc.getRole()
        name = acc.name
        acts = [a for a in actions(acc) if a != "SetFocus"]
        state = acc.getState()
        line = "  " * depth + "%s %r" % (acc.getRoleName(), name)
        if acc.description:
            line += " (%s)" % acc.description
        if acts:
            line += " [%s]" % ", ".join(acts)
        if state.contains(pyatspi.STATE_CHECKED):
            line += " checked"
        if not state.contains(pyatspi.STATE_ENABLED):
            line += " disabled"
        if role == pyatspi.ROLE_TEXT:
            line += " text=%r" % text_of(acc)
            line += " editable" if state.contains(pyatspi.STATE_EDITABLE) else " read-only"
        print(line, flush=True)
        where = "%s: %s %r" % (what, acc.getRoleName(), name)
        check(role not in (pyatspi.ROLE_INVALID, pyatspi.ROLE_UNKNOWN), where + " has no role")
        usable = role in CONTROL_ROLES or acts
        if usable:
            check(name.strip() != "", where + ": a control without a name")
            check(not NOT_FRENCH.search(name), where + ": a name that is not French")
            names.setdefault(name, []).append(acc.getRoleName())
            if role == pyatspi.ROLE_PUSH_BUTTON and state.contains(pyatspi.STATE_ENABLED):
                check("Press" in acts, where + ": a button without Press")
            if role == pyatspi.ROLE_TEXT:
                check(has_interface(acc, lambda a: a.queryText()), where + ": no text interface")
                # A box named after what it shows (« Mot : chat ») shows it still.
                if " : " in name:
                    shown = " ".join(text_of(acc).split())
                    check(name.split(" : ", 1)[1] == shown,
                          where + ": a stale name, the text is %r" % shown)
                if state.contains(pyatspi.STATE_EDITABLE):
                    check(has_interface(acc, lambda a: a.queryEditableText()),
                          where + ": no editable-text interface")
        if role == pyatspi.ROLE_LABEL:
            shown = " ".join(text_of(acc).split()) if has_interface(
                acc, lambda a: a.queryText()) else None
            if shown is None or shown:
                check(name.strip() != "", where + ": a label without a name")
            if shown is not None:
                check(name == shown, where + ": a stale name, the text is %r" % shown)
        if role == pyatspi.ROLE_IMAGE:
            check(name.strip() != "", where + ": a picture without a name")
        for child in children(acc):
            if child is not None and showing(child):
                visit(child, depth + 1)

    for child in children(window):
        if child is not None and showing(child):
            visit(child, 1)
    for name, roles in names.items():
        check(len(roles) == 1, "%s: %d controls named %r" % (what, len(roles), name))


# ---- The exercises ---------------------------------------------------------------

FEEDBACK_RIGHT = "Bravo...Bonne réponse !"
FEEDBACK_WRONG = "Beurkkk...."


def feedback(window):
    for acc in shown_descendants(window):
        if acc.getRole() == pyatspi.ROLE_LABEL and acc.name in (FEEDBACK_RIGHT, FEEDBACK_WRONG):
            return acc
    return None


def wait_feedback(window, wanted):
    def told():
        label = feedback(window)
        return label is not None and label.name == wanted

    wait_for("the feedback %r" % wanted, told)


def wait_no_feedback(window):
    wait_for("the feedback gone", lambda: feedback(window) is None)


def star_check(window, won):
    name = ("1 Grandipeti gagné sur %d" % TOKENS if won == 1
            else "%d Grandipetis gagnés sur %d" % (won, TOKENS))
    check(find(window, pyatspi.ROLE_IMAGE, name) is not None,
          "no star named %r after %d right answers" % (name, won))


def letter_round(window, answer_by_panel, wrong_first=False):
    """One right answer in exercise 1 (panels) or 2 (typed letter)."""
    draw = need(window, pyatspi.ROLE_PUSH_BUTTON, "Choisir une lettre au hasard")
    press(draw)
    wait_no_feedback(window)
    def drawn():
        box = box_named(window, "Lettre")
        return box if box is not None and re.fullmatch("[A-Za-z]", text_of(box)) else None

    box = wait_for("the letter drawn", drawn)
    letter = text_of(box)
    check(box.name == "Lettre : " + letter, "the letter box is named %r, shows %r"
          % (box.name, letter))
    if answer_by_panel:
        right = "MAJUSCULE" if letter.isupper() else "MINUSCULE"
        wrong = "MINUSCULE" if letter.isupper() else "MAJUSCULE"
        if wrong_first:
            press(need(window, pyatspi.ROLE_PUSH_BUTTON, wrong))
            wait_feedback(window, FEEDBACK_WRONG)
            check(not enabled(find(window, pyatspi.ROLE_PUSH_BUTTON, right)),
                  "a wrong answer leaves the panels usable")
            return letter_round(window, answer_by_panel)
        press(need(window, pyatspi.ROLE_PUSH_BUTTON, right))
    else:
        answer = box_named(window, "Ta réponse")
        text = answer.queryEditableText()
        text.insertText(0, "7", 1)
        text.insertText(0, letter.swapcase(), 1)
        wait_for("the answer typed", lambda: text_of(answer) == letter.swapcase())
        press(need(window, pyatspi.ROLE_PUSH_BUTTON, "Vérifier ta réponse"))
    wait_feedback(window, FEEDBACK_RIGHT)


def word_list_answer(window, shown):
    task = wait_for("the task", lambda: find(window, pyatspi.ROLE_LABEL, "en Majuscule")
                    or find(window, pyatspi.ROLE_LABEL, "en Minuscule"))
    return shown.upper() if task.name == "en Majuscule" else shown.lower()


SENTENCES = corrected_sentences(DATADIR)


def typed_round(window, what, new_caption, press_new, probe_filter=False):
    """One right answer in exercise 3 (word) or 4 (sentence)."""
    if press_new:
        press(need(window, pyatspi.ROLE_PUSH_BUTTON, new_caption))
        wait_no_feedback(window)
    def shown_text():
        box = box_named(window, what)
        return box if box is not None and text_of(box) else None

    def answer_editable():
        box = box_named(window, "Ta réponse")
        return box if box is not None and box.getState().contains(pyatspi.STATE_EDITABLE) else None

    shown_box = wait_for("the %s shown" % what, shown_text)
    answer_box = wait_for("the answer box editable", answer_editable)
    shown = text_of(shown_box)
    check(shown_box.name == "%s : %s" % (what, shown),
          "the %s box is named %r, shows %r" % (what, shown_box.name, shown))
    check(not shown_box.getState().contains(pyatspi.STATE_EDITABLE),
          "the %s box is editable" % what)
    answer = word_list_answer(window, shown) if what == "Mot" else SENTENCES[shown]
    edit = answer_box.queryEditableText()
    if probe_filter:
        # The key filter and the maximum length, through the bus: a digit and
        # a dash are refused, a seventh letter finds no room.
        edit.insertText(0, "1-", 2)
        pump()
        check(text_of(answer_box) == "", "a digit or a dash went into the answer box: %r"
              % text_of(answer_box))
        edit.insertText(0, "abcdefg", 7)
        check(text_of(answer_box) == "abcdef",
              "seven letters inserted gave %r, not six" % text_of(answer_box))
        check(answer_box.queryText().caretOffset == 6,
              "the caret is at %d after six letters" % answer_box.queryText().caretOffset)
        edit.deleteText(0, 6)
        wait_for("the answer box emptied", lambda: text_of(answer_box) == "")
    edit.insertText(0, answer, len(answer))
    check(text_of(answer_box) == answer,
          "the answer inserted reads %r, not %r" % (text_of(answer_box), answer))
    press(need(window, pyatspi.ROLE_PUSH_BUTTON, "Vérifier ta réponse"))
    wait_feedback(window, FEEDBACK_RIGHT)


def champion(program, what):
    dialog = program.wait_window("the champion dialog of " + what, pyatspi.ROLE_PUSH_BUTTON,
                                 "Recommencer", pyatspi.ROLE_DIALOG)
    walk(dialog, "champion dialog of " + what)
    press(need(dialog, pyatspi.ROLE_PUSH_BUTTON, "Recommencer"))
    program.wait_gone("the champion dialog", dialog)


def open_exercise(program, menu, entry, marker):
    press(need(menu, pyatspi.ROLE_PUSH_BUTTON, entry))
    return program.wait_window(entry, pyatspi.ROLE_PUSH_BUTTON, marker)


def close_exercise(program, window):
    press(need(window, pyatspi.ROLE_PUSH_BUTTON, "Sommaire"))
    program.wait_gone("the exercise", window)


# ---- Events ------------------------------------------------------------------------

events = []


def on_event(event):
    try:
        role = event.source.getRole()
        name = event.source.name
    except Exception:  # the source may be gone already
        role, name = None, None
    events.append((event.type, role, name, event.any_data))


def feedback_events():
    out = []
    for kind, role, name, data in events:
        if role != pyatspi.ROLE_LABEL:
            continue
        if kind.startswith("object:property-change:accessible-name") and name in (
                FEEDBACK_RIGHT, FEEDBACK_WRONG):
            out.append((kind, name))
        if kind.startswith("object:text-changed:insert") and isinstance(data, str) and (
                data.strip() in (FEEDBACK_RIGHT, FEEDBACK_WRONG)):
            out.append((kind, data.strip()))
    return out


# ---- The runs -----------------------------------------------------------------------


def main_run():
    pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name",
                                           "object:text-changed")
    program = Program()
    try:
        menu = program.wait_window("the main menu", pyatspi.ROLE_PUSH_BUTTON, "AIDE")
        walk(menu, "main menu")

        press(need(menu, pyatspi.ROLE_PUSH_BUTTON, "AIDE"))
        help_window = program.wait_window("the help", pyatspi.ROLE_PUSH_BUTTON, "OK",
                                          pyatspi.ROLE_DIALOG)
        walk(help_window, "help")
        press(need(help_window, pyatspi.ROLE_PUSH_BUTTON, "OK"))
        program.wait_gone("the help", help_window)

        # Exercise 1: a wrong answer, then a right one, through the bus alone.
        window = open_exercise(program, menu, "Est ce une majuscule ou une minuscule ?",
                               "MAJUSCULE")
        walk(window, "exercise 1")
        style = find(window, pyatspi.ROLE_PUSH_BUTTON, "Lettres comme Grand-père") or find(
            window, pyatspi.ROLE_TOGGLE_BUTTON, "Lettres comme Grand-père")
        book = find(window, pyatspi.ROLE_PUSH_BUTTON, "Lettres comme dans les livres") or find(
            window, pyatspi.ROLE_TOGGLE_BUTTON, "Lettres comme dans les livres")
        check(book is not None and book.getState().contains(pyatspi.STATE_CHECKED),
              "the book style is not told as the one in force")
        check(style is not None and not style.getState().contains(pyatspi.STATE_CHECKED),
              "the grandfather style is told as in force")
        press(style)
        wait_for("the grandfather style in force",
                 lambda: style.getState().contains(pyatspi.STATE_CHECKED)
                 and not book.getState().contains(pyatspi.STATE_CHECKED))
        check("choisi" in style.description and "pas choisi" in book.description,
              "the styles' descriptions are %r and %r" % (book.description, style.description))
        press(book)
        wait_for("the book style in force", lambda: book.getState().contains(pyatspi.STATE_CHECKED))

        letter_round(window, answer_by_panel=True, wrong_first=True)
        walk(window, "exercise 1 after a right answer")
        wait_for("the feedback label's change as an event",
                 lambda: {n for _, n in feedback_events()} >= {FEEDBACK_RIGHT, FEEDBACK_WRONG})
        print("feedback events: %s" % sorted(set(feedback_events())), flush=True)
        star_check(window, 1)
        for won in range(2, TOKENS + 1):
            letter_round(window, answer_by_panel=True)
            if won < TOKENS:
                star_check(window, won)
        champion(program, "exercise 1")
        close_exercise(program, window)

        window = open_exercise(program, menu, "Trouver la majuscule ou la minuscule d'une lettre",
                               "Vérifier ta réponse")
        walk(window, "exercise 2")
        for won in range(1, TOKENS + 1):
            letter_round(window, answer_by_panel=False)
        champion(program, "exercise 2")
        close_exercise(program, window)

        # Exercise 3: a word read and answered through the bus alone.
        window = open_exercise(program, menu, "Mettre un mot en majuscule ou en minuscule",
                               "Nouveau mot")
        walk(window, "exercise 3")
        typed_round(window, "Mot", "Nouveau mot", press_new=True, probe_filter=True)
        walk(window, "exercise 3 after a right answer")
        star_check(window, 1)
        for won in range(2, TOKENS + 1):
            typed_round(window, "Mot", "Nouveau mot", press_new=True)
        champion(program, "exercise 3")
        close_exercise(program, window)

        window = open_exercise(program, menu, "Corriger la phrase", "Nouvelle phrase")
        walk(window, "exercise 4")
        for won in range(1, TOKENS + 1):
            typed_round(window, "Phrase", "Nouvelle phrase", press_new=won > 1)
        champion(program, "exercise 4")
        close_exercise(program, window)

        # The quit box: "Non" keeps the program, "Oui" ends it.
        press(need(menu, pyatspi.ROLE_PUSH_BUTTON, "QUITTER"))
        box = program.wait_window("the quit box", pyatspi.ROLE_PUSH_BUTTON, "Non")
        walk(box, "quit box")
        press(need(box, pyatspi.ROLE_PUSH_BUTTON, "Non"))
        program.wait_gone("the quit box", box)
        press(need(menu, pyatspi.ROLE_PUSH_BUTTON, "QUITTER"))
        box = program.wait_window("the quit box", pyatspi.ROLE_PUSH_BUTTON, "Oui")
        press(need(box, pyatspi.ROLE_PUSH_BUTTON, "Oui"))
        status = wait_for("the program's end", lambda: program.process.poll() is not None
                          and (program.process.returncode,))
        check(status == (0,), "the program ended with status %r" % (status,))
    finally:
        program.end()


def error_box_run():
    # Without its mascot picture, opening an exercise ends in the error box.
    program = Program(leave_out=("Mon.bmp",))
    try:
        menu = program.wait_window("the main menu", pyatspi.ROLE_PUSH_BUTTON, "AIDE")
        press(need(menu, pyatspi.ROLE_PUSH_BUTTON, "Est ce une majuscule ou une minuscule ?"))
        box = program.wait_window("the error box", pyatspi.ROLE_LABEL,
                                  "Impossible d'ouvrir le fichier Mon.bmp.")
        walk(box, "error box")
        press(need(box, pyatspi.ROLE_PUSH_BUTTON, "OK"))
        program.wait_gone("the error box", box)
    finally:
        program.end()


def main():
    for run in (main_run, error_box_run):
        try:
            run()
        except Stop as stop:
            fail(str(stop))
    print("\nwindows walked: %s" % ", ".join(walked))
    if failures:
        print("%d failed" % len(failures))
        return 1
    print("all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
