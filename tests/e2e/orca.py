#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built program as a blind child meets it: the keyboard alone, and what
the screen reader Orca says (run by orca.sh, which starts Orca first):

    orca.py PROGRAM DATADIR ORCA_LOG

Keys go to the display through xdotool, as a keyboard's do; what Orca says
is read from the "SPEECH OUTPUT" lines of its debug log. The accessibility
bus is only read, never acted on: which window is up, which widget has the
focus, and the item drawn (the one to listen for).
Each exercise is played to its champion: eight right answers in a row, the
eighth said with the champion's words; "Recommencer" closes the champion's
dialog and "Sommaire" goes back to the menu.
- exercise 1: "Choisir une lettre au hasard" draws a letter, which is said
  with no number said before it; the right one of "MAJUSCULE" and
  "MINUSCULE" gets "Bravo" and the Grandipeti won said, with the count;
- exercise 2: a letter drawn, its other case typed in the answer box, Return
  checks it and "Bravo" is said; after the first draw, Orca's flat review
  reads the window line by line and must find more than the focused box:
  every button the window shows;
- exercise 3: "Nouveau mot" draws a word, which is said; typed in the other
  case, it gets "Bravo";
- exercise 4: the sentence to correct is said when the window opens and
  after each "Nouvelle phrase"; its correction (read from the sentence file
  the program reads) typed and Return get "Bravo";
- "QUITTER" asks the question aloud; "Non" leaves the menu up, "Oui" ends
  the program with status 0.
Every key pressed and what Orca said after it are printed at the end, one
line a step.

Uses the system Python (/usr/bin/python3), which has Debian's pyatspi.
"""
import os
import re
import subprocess
import sys
import time

from atspitree import PATIENCE, ProgramRun, Stop, children, shown_descendants, showing, wait_for
from gi.repository import GLib
import pyatspi

PROGRAM = os.path.abspath(sys.argv[1])
DATADIR = os.path.abspath(sys.argv[2])
ORCA_LOG = sys.argv[3]

# A loaded machine may answer slowly: these bound a wait, they are not
# measured. PATIENCE (atspitree) for a window or the program to come, KEY_PATIENCE for
# a key to reach Orca (the program's toolkit hands each key to Orca and
# waits for its answer before acting on it), SPEECH_PATIENCE for what Orca
# says after a key. Orca is done when its log has been quiet for SETTLE, or
# for QUICK once the phrase waited for has been said (what it says later
# still goes to the step, read before the next key).
KEY_PATIENCE = 30
SPEECH_PATIENCE = 20
SETTLE = 1.5
QUICK = 0.3
MAX_TABS = 16
# Orca takes a key bound to a command pressed twice within half a second
# for a double press (KP_Up twice spells the line): the same keypad key
# waits this long after the last one.
DOUBLE_PRESS = 0.7
# The tokens of a series: the rounds to each champion (the build says how
# many the program counts).
ROUNDS = int(os.environ["GRANDIPETI_TOKENS"])

checks = []
failures = []
# [keys, the phrases said after them, the widget focused then, the seconds
# a key took to reach Orca, on average over the step's keys]
transcript = []
headings = {}  # transcript index -> the part of the walk that starts there
program = None


def fail(what):
    failures.append(what)
    print("FAIL: " + what, flush=True)


def check(condition, what):
    checks.append(bool(condition))
    if not condition:
        fail(what)
    return condition


def heading(title):
    headings[len(transcript)] = title


# ---- Orca's log ------------------------------------------------------------------

# A record starts with its time; the lines that follow it, indented by 18
# spaces, are the rest of a text that held line breaks.
RECORD = re.compile(r"^\d\d:\d\d:\d\d\.\d{6} - ")
CONTINUED = " " * 18
SPOKEN = re.compile(r"^SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\s*(?:\[?\{.*\}\]?)?\s*$", re.DOTALL)
KEY = re.compile(r"vvvvv PROCESS (\S+): '(.*)' \(\d+\)")
MODIFIERS = {"Shift_L", "Shift_R", "Control_L", "Control_R", "Alt_L", "Alt_R", "Insert",
             "KP_Insert"}
# What flat review made of the window: the objects it found on screen, the
# zones it made of them and the lines it put them in.
FLAT_REVIEW = re.compile(r"^FLAT REVIEW: .*(?:on-screen objects|zones found|clustered|On line)"
                         r"|^INFO: .* is not showing and visible$")


class OrcaLog:
    def __init__(self, path):
        self.file = open(path, encoding="utf-8", errors="replace")
        self.partial = ""
        self.last_growth = time.monotonic()

    def records(self):
        """The records Orca has finished writing since the last call."""
        data = self.file.read()
        if data:
            self.last_growth = time.monotonic()
        data = self.partial + data
        lines = data.split("\n")
        self.partial = lines.pop()
        out = []
        for line in lines:
            if line.startswith(CONTINUED) and out:
                out[-1] += "\n" + line[len(CONTINUED):]
            else:
                out.append(RECORD.sub("", line))
        return out


log = OrcaLog(ORCA_LOG)
step_phrases = []  # what Orca said since the last key pressed
released = []      # the keys Orca has seen released, not yet waited for
flat_review_notes = []
shown_at_flat_review = set()  # "[role | name]" of what the window showed then


def take(records):
    phrases = []
    for record in records:
        spoken = SPOKEN.match(record)
        if spoken:
            phrase = " ".join(spoken.group(1).split())
            if phrase:
                phrases.append(phrase)
        key = KEY.search(record)
        if key and "RELEASE" in key.group(1).upper() and key.group(2) not in MODIFIERS:
            released.append(key.group(2))
        if FLAT_REVIEW.search(record):
            flat_review_notes.append(record)
    return phrases


def new_speech(until=None, patience=SPEECH_PATIENCE):
    """The phrases Orca has said since the last call, once it is done: its
    log quiet for SETTLE, or for QUICK once a phrase matching until is said
    (since the last key)."""
    start = time.monotonic()
    phrases = []
    while True:
        phrases += take(log.records())
        now = time.monotonic()
        quiet = now - max(log.last_growth, start)
        if until is None:
            done = quiet >= SETTLE
        else:
            done = quiet >= QUICK and any(re.search(until, p) for p in step_phrases + phrases)
        if done or now - start > patience:
            break
        time.sleep(0.05)
    step_phrases.extend(phrases)
    if transcript:
        transcript[-1][1].extend(phrases)
    else:
        transcript.append(["(before any key)", list(phrases), None, None])
    return phrases


last_pressed = {}


def press(keys, label=None):
    """Presses the keys (xdotool's names, "shift+Tab"), one after the other,
    and waits for Orca to have seen them released."""
    if program is not None and program.process.poll() is not None:
        raise Stop("the program has ended, status %d" % program.process.returncode)
    new_speech(patience=0)  # what came before belongs to the step before
    del step_phrases[:]
    keys = keys.split()
    transcript.append([label or " ".join(keys), [], None, 0.0])
    for key in set(keys):
        if "KP_" in key and key in last_pressed:
            time.sleep(max(0.0, last_pressed[key] + DOUBLE_PRESS - time.monotonic()))
    del released[:]
    sent = time.monotonic()
    subprocess.run(["xdotool", "key", "--delay", "30"] + keys, check=True)
    while len(released) < len(keys) and time.monotonic() - sent < KEY_PATIENCE:
        time.sleep(0.02)
        transcript[-1][1].extend(take(log.records()))
    transcript[-1][3] = (time.monotonic() - sent) / len(keys)
    for key in keys:
        last_pressed[key] = time.monotonic()
    if len(released) < len(keys):
        fail("Orca saw %d of the keys %s released" % (len(released), " ".join(keys)))
    step_phrases.extend(transcript[-1][1])


def type_text(text):
    """Types the text, a space as the space bar."""
    press(" ".join("space" if c == " " else c for c in text), label="type %r" % text)


def spoken(regex):
    return [p for p in step_phrases if re.search(regex, p)]


def expect_spoken(regex, what):
    """Orca said a phrase matching regex since the last key pressed."""
    return check(spoken(regex), "%s was not said; Orca said %r" % (what, step_phrases))


def expect_not_spoken(regex, what):
    return check(not spoken(regex), "%s was said; Orca said %r" % (what, spoken(regex)))


# ---- The tree, read only -------------------------------------------------------------


def find(window, role, name):
    for acc in shown_descendants(window):
        if acc.getRole() == role and (name is None or re.search(name, acc.name)):
            return acc
    return None


def box_text(window, name):
    """The text of the box whose name matches name."""
    text = find(window, pyatspi.ROLE_TEXT, name).queryText()
    return text.getText(0, text.characterCount)


class Program(ProgramRun):
    """One run of the program in a folder of its own holding copies of data/;
    Orca is the only voice."""

    def __init__(self):
        super().__init__(PROGRAM, DATADIR, "grandipeti-orca-", arguments=["--sans-voix"])

    def window_with(self, role, name):
        for window in self.windows():
            if find(window, role, name) is not None:
                return window
        return None

    def wait_window(self, what, role, name):
        return wait_for(what, lambda: self.window_with(role, name))

    def at_menu(self):
        return (self.window_with(pyatspi.ROLE_PUSH_BUTTON, "^AIDE$") is not None
                and self.window_with(pyatspi.ROLE_PUSH_BUTTON, "^Sommaire$") is None)

    def focused(self):
        """The control focused: a box's inner area and a dialog's panel say
        they are focused too, the control itself comes first."""
        found = [acc for window in self.windows() for acc in shown_descendants(window)
                 if acc.getState().contains(pyatspi.STATE_FOCUSED)]
        controls = [acc for acc in found
                    if acc.getRole() not in (pyatspi.ROLE_PANEL, pyatspi.ROLE_FILLER)]
        return (controls or found or [None])[0]



def focused():
    """The widget that has the focus, as (role, name), or None."""
    try:
        acc = program.focused()
        return (acc.getRoleName(), acc.name) if acc is not None else None
    except (GLib.GError, RuntimeError, AttributeError):
        return None


def note_focus():
    """The widget focused after the last key, for the transcript."""
    now = focused()
    transcript[-1][2] = "%s %r" % now if now else "nothing"
    return now


# ---- Keys --------------------------------------------------------------------------


def tab_to(regex, what, key="Tab"):
    """Tab (or shift+Tab) until Orca says a name matching regex, unless the
    widget focused already has such a name; Stop after MAX_TABS."""
    now = focused()
    if now is not None and re.search(regex, now[1]):
        return
    for _ in range(MAX_TABS):
        press(key)
        # Orca says the widget focused by each key: its name ends the wait
        # early, any other phrase once the log is quiet.
        new_speech(until=r"\S")
        now = note_focus()
        if now is not None and re.search(regex, now[1]) and not spoken(regex):
            new_speech(until=regex)
        if spoken(regex):
            checks.append(True)
            return
    checks.append(False)
    raise Stop("%s was not said in %d presses of %s" % (what, MAX_TABS, key))


# The letters' names as a French-speaking child hears them, beside the
# letter itself.
LETTER_NAMES = {
    "a": "a", "b": "bé", "c": "cé", "d": "dé", "e": "e|eu", "f": "èf|effe", "g": "gé",
    "h": "ache|hache", "i": "i", "j": "ji", "k": "ka", "l": "èl|elle", "m": "èm|emme",
    "n": "èn|enne", "o": "o", "p": "pé", "q": "ku|qu", "r": "èr|erre", "s": "èss?|esse",
    "t": "té", "u": "u", "v": "vé", "w": "double vé", "x": "iks|ixe", "y": "i grec",
    "z": "zèd|zède",
}
NUMBER = re.compile(r"\d+")


def letter_said(letter):
    """A phrase naming the letter: alone, as Orca's notification or as the
    letter box's name, with its case or not."""
    names = "%s|%s" % (re.escape(letter), LETTER_NAMES[letter.lower()])
    return re.compile(r"(?:^|\bnotification\s+|\bLettre\s*:\s*)(?:%s)"
                      r"(?:\s+(?:majuscule|minuscule))?(?=[\s.,!?]|$)" % names,
                      re.IGNORECASE | re.MULTILINE)


def drawn_letter(window):
    """Presses "Choisir une lettre au hasard" (focused already) and returns
    the letter drawn, as the letter box shows it; checks that Orca says it
    and says no number before it."""
    press("space")

    def shown():
        letter = box_text(window, r"^Lettre").strip()
        return letter if re.fullmatch("[A-Za-z]", letter) else None

    letter = wait_for("the letter drawn in the letter box", shown)
    said = letter_said(letter)
    new_speech(until=said)
    note_focus()
    heard = "\n".join(step_phrases)
    where = said.search(heard)
    check(where, "the letter %r was not said; Orca said %r" % (letter, step_phrases))
    before = heard[:where.start()] if where else heard
    check(not NUMBER.search(before), "a number was said before the letter %r: %r"
          % (letter, NUMBER.findall(before)))
    return letter


BRAVO = r"Bravo"
REWARD = r"gagn\w* un Grandipeti"
CHAMPION = r"Huit Grandipetis de gagné ! Tu es très fort !"
BIG_CHAMPION = r"Big champion !"
QUIT_QUESTION = r"Oh là là\.\.\. Tu veux vraiment me quitter \?"


def tally(n):
    return r"\b%d Grandipetis? gagnés? sur %d" % (n, ROUNDS)


def answered(round_, what, champion=CHAMPION):
    """After the answer's key: "Bravo" and the Grandipeti won said, then the
    count of the row, or on the last the champion's words and dialog."""
    last = round_ == ROUNDS
    new_speech(until=champion if last else tally(round_))
    note_focus()
    expect_spoken(BRAVO, "\"Bravo\" for %s" % what)
    expect_spoken(REWARD, "the Grandipeti won for %s" % what)
    if not last:
        expect_spoken(tally(round_), "\"%d Grandipetis gagnés sur %d\"" % (round_, ROUNDS))
        return
    expect_spoken(champion, "the champion's words")
    dialog = program.wait_window("the champion's dialog", pyatspi.ROLE_PUSH_BUTTON,
                                 "^Recommencer$")
    # "Recommencer" has the focus: the space bar closes the dialog.
    press("space")
    program.wait_gone("the champion's dialog", dialog)
    new_speech(until=r"\S")
    note_focus()


def back_to_menu(window):
    heading("back to the menu")
    tab_to(r"\bSommaire\b", "\"Sommaire\"")
    press("space")
    program.wait_gone("the exercise", window)
    wait_for("the main menu again", program.at_menu)
    new_speech(until=r"\S")
    note_focus()


def open_exercise(entry, what, button, task):
    """From the menu: Tab to the entry, space, the window up and its task said."""
    heading(what)
    tab_to(entry, "the entry of " + what)
    press("space")
    window = program.wait_window(what, pyatspi.ROLE_PUSH_BUTTON, button)
    new_speech(until=task)
    note_focus()
    expect_spoken(task, what + "'s task")
    return window


EXERCISE_1_TASK = r"(?:dis si|Cette lettre est).*une majuscule ou une minuscule"
EXERCISE_2_TASK = r"tape sa majuscule ou sa minuscule|Quelle est la (?:majuscule|minuscule)"
EXERCISE_3_TASK = r"Clique sur « Nouveau mot »|Le mot \w+, qui s'écrit"
EXERCISE_4_TASK = r"Il faut corriger cette phrase : "


def exercise_1():
    window = open_exercise(
        r"Exercice n°\s*:?\s*1(?!\d)|Est.ce une majuscule ou une minuscule", "exercise 1",
        "^MAJUSCULE$", EXERCISE_1_TASK)
    for round_ in range(1, ROUNDS + 1):
        heading("exercise 1, round %d" % round_)
        # A right answer disables the answer buttons and the focus moves
        # on: Tab finds the draw again.
        tab_to(r"Choisir une lettre au hasard", "\"Choisir une lettre au hasard\"")
        letter = drawn_letter(window)
        # A capital A to Z is a capital; any other letter is a small one.
        right = "MAJUSCULE" if "A" <= letter <= "Z" else "MINUSCULE"
        tab_to(r"\b%s\b" % right, "\"%s\"" % right)
        press("space")
        answered(round_, "%s on %r" % (right, letter))
    back_to_menu(window)


def flat_review(window):
    """Orca's flat review, from the keypad (NumLock off): the line of the
    focus, the window's first line, then line after line to the last. It
    must read more than the focused box: every button the window shows."""
    heading("exercise 2: flat review")
    del flat_review_notes[:]
    shown = [acc for acc in shown_descendants(window)
             if acc.getState().contains(pyatspi.STATE_VISIBLE)]
    shown_at_flat_review.update("[%s | %s]" % (acc.getRoleName(), acc.name) for acc in shown)
    buttons = [acc.name for acc in shown if acc.getRole() == pyatspi.ROLE_PUSH_BUTTON and acc.name]
    lines = []
    for keys in ("KP_Up", "Insert+KP_Home") + ("KP_Page_Up",) * 12:
        press(keys)
        new_speech(until=r"\S", patience=SETTLE)
        if keys == "KP_Page_Up" and not step_phrases:
            break  # the last line: Orca moves no more and says nothing
        lines.extend(step_phrases)
    focus = focused()
    others = [p for p in lines if focus is None or p != focus[1]]
    check(others, "flat review read only the focused box: %r" % lines)
    unread = [name for name in buttons if not any(name in p for p in lines)]
    check(not unread, "flat review did not read the buttons %r; it read %r" % (unread, lines))


def exercise_2():
    window = open_exercise(
        r"Exercice n°\s*:?\s*2(?!\d)|Trouver la majuscule ou la minuscule", "exercise 2",
        "^Vérifier ta réponse$", EXERCISE_2_TASK)
    for round_ in range(1, ROUNDS + 1):
        heading("exercise 2, round %d" % round_)
        # The draw comes last in the window's reading order, just before
        # the letter box: back from the answer box, it is two keys away.
        tab_to(r"Choisir une lettre au hasard", "\"Choisir une lettre au hasard\"",
               key="shift+Tab")
        letter = drawn_letter(window)
        if round_ == 1:
            flat_review(window)
            heading("exercise 2, round 1, the answer")
        tab_to(r"Ta réponse", "the answer box")
        press(letter.swapcase())
        press("Return")
        answered(round_, "%r typed on %r" % (letter.swapcase(), letter))
    back_to_menu(window)


def exercise_3():
    window = open_exercise(
        r"Exercice n°\s*:?\s*3(?!\d)|Mettre un mot en majuscule", "exercise 3",
        "^Nouveau mot$", EXERCISE_3_TASK)
    for round_ in range(1, ROUNDS + 1):
        heading("exercise 3, round %d" % round_)
        tab_to(r"^Nouveau mot\b", "\"Nouveau mot\"", key="shift+Tab")
        press("space")
        new_speech(until=r"Le mot \w+, qui s'écrit")
        note_focus()
        word = box_text(window, r"^Mot").strip()
        if not check(re.fullmatch(r"[A-Za-z]+", word), "the word box shows %r" % word):
            raise Stop("no word to turn")
        expect_spoken(r"(?i)Le mot %s, qui s'écrit : .*Écris-le en (?:majuscules?|minuscules?)"
                      % re.escape(word), "the word %r and its task" % word)
        # A word in small letters is asked in capitals, a word in capitals
        # in small letters.
        answer = word.upper() if word != word.upper() else word.lower()
        tab_to(r"Ta réponse", "the answer box")
        type_text(answer)
        press("Return")
        answered(round_, "%r typed on %r" % (answer, word))
    back_to_menu(window)


def sentence_corrections():
    """The sentence file the program reads: records of two fields, the
    sentence shown then its correction, each a length byte and 40 bytes of
    Windows-1252 text. Returns {sentence: correction}."""
    with open(os.path.join(DATADIR, "adresse.adr"), "rb") as file:
        data = file.read()
    fields = [data[at:at + 41] for at in range(0, len(data) - 40, 41)]
    texts = [f[1:1 + min(f[0], 40)].decode("cp1252") for f in fields]
    return dict(zip(texts[0::2], texts[1::2]))


def exercise_4():
    corrections = sentence_corrections()
    window = open_exercise(
        r"Exercice n°\s*:?\s*4(?!\d)|Corriger la phrase", "exercise 4",
        "^Nouvelle phrase$", EXERCISE_4_TASK)
    for round_ in range(1, ROUNDS + 1):
        heading("exercise 4, round %d" % round_)
        # The window opens on a sentence; "Nouvelle phrase" draws the next.
        if round_ > 1:
            tab_to(r"^Nouvelle phrase\b", "\"Nouvelle phrase\"", key="shift+Tab")
            press("space")
            new_speech(until=EXERCISE_4_TASK)
            note_focus()
        sentence = box_text(window, r"^Phrase").strip()
        expect_spoken(r"Il faut corriger cette phrase : %s\." % re.escape(sentence),
                      "the sentence %r to correct" % sentence)
        if not check(sentence in corrections, "the sentence %r is not in the file" % sentence):
            raise Stop("no correction for %r" % sentence)
        tab_to(r"Ta réponse", "the answer box")
        type_text(corrections[sentence])
        press("Return")
        answered(round_, "%r typed on %r" % (corrections[sentence], sentence),
                 champion=BIG_CHAMPION)
    back_to_menu(window)


def quit_box():
    """"QUITTER": the question said; "Non" keeps the menu, "Oui" ends the
    program with status 0."""
    for answer in ("Non", "Oui"):
        heading("the quit question, answered %s" % answer)
        tab_to(r"\bQUITTER\b|\bQuitter\b", "\"QUITTER\"")
        press("space")
        box = program.wait_window("the quit question", pyatspi.ROLE_PUSH_BUTTON, "^Non$")
        new_speech(until=QUIT_QUESTION)
        note_focus()
        expect_spoken(QUIT_QUESTION, "the quit question")
        # "Oui" is the box's default and has the focus as it opens.
        if not spoken(r"^%s bouton" % answer):
            tab_to(r"^%s\b" % answer, "\"%s\"" % answer)
        press("space")
        if answer == "Non":
            program.wait_gone("the quit question", box)
            new_speech(until=r"\S")
            note_focus()
            check(program.at_menu(), "the menu is not up after \"Non\"")
    try:
        status = program.process.wait(PATIENCE)
    except subprocess.TimeoutExpired:
        raise Stop("the program is still running after \"Oui\"")
    new_speech(patience=0)
    transcript[-1][2] = "the program ended, status %d" % status
    check(status == 0, "the program ended with status %d after \"Oui\"" % status)


def main():
    global program
    began = time.monotonic()
    program = Program()
    try:
        heading("the menu")
        program.wait_window("the main menu", pyatspi.ROLE_PUSH_BUTTON, "^AIDE$")
        new_speech(until="Grandipeti")
        note_focus()
        for part in (exercise_1, exercise_2, exercise_3, exercise_4, quit_box):
            try:
                part()
            except Stop as stop:
                fail("%s: %s" % (part.__name__, stop))
                # Keys alone get back to the menu through "Sommaire": an
                # exercise that stopped before leaves the program there.
                if program.process.poll() is not None or not program.at_menu():
                    break
            except (GLib.GError, RuntimeError, subprocess.SubprocessError) as error:
                fail("%s: %s: %s" % (part.__name__, type(error).__name__, error))
                break
    finally:
        new_speech(patience=0)
        program.end()

    print("\nWhat Orca said, key by key:")
    for index, (keys, phrases, focus, took) in enumerate(transcript):
        if index in headings:
            print("-- %s" % headings[index])
        if took is not None and took >= 0.5:
            keys += " (%.1f s to reach Orca)" % took
        line = "%s -> %s" % (keys, " | ".join(phrases) if phrases else "(nothing)")
        print(line + ("   [%s]" % focus if focus else ""))
    if flat_review_notes:
        print("\nWhat flat review made of the window, from Orca's log:")
        for note in dict.fromkeys(flat_review_notes):
            skipped = re.match(r"INFO: (\[.*\]) is not showing", note)
            if skipped and skipped.group(1) in shown_at_flat_review:
                note += " (the bus says: showing and visible)"
            print("  " + note)
    print("\n%d passed, %d failed, %.0f s" % (checks.count(True), len(failures),
                                               time.monotonic() - began))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
