#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole session with the program, told by ear (run by voice-session.sh,
which gives it a sound server with the null sink "grandipeti" and an
accessibility bus):

    voice-session.py PROGRAM DATADIR

From the menu, each of the four exercises is played with the pointer and
the keyboard (xdotool) to its champion dialog, eight right answers, then
"Recommencer" and "Sommaire" take it back to the menu. Every action is
followed by what the voice says, recorded and matched with the phrases the
voice could say there, rendered by voice-render (heard.py). One markdown
table an exercise: the action, the text of the phrase that matched best
(or "silence", or "unmatched" under the least score), and the score; where
the phrase is not the one the action should bring, the expected one
follows.

The accessibility bus is only read: where the widgets are, and the item
shown. The loudness envelope tells one phrase from another, but not one
letter's name from another ("bé" from "dé"), nor a count of tokens, and
words only most of the time ("arbre" was heard as "image"): the letter,
word, sentence and count a phrase is matched with are the ones the screen
shows (a letter's case is by ear: the same letter in the other case is a
candidate too). The answers typed: the other case of the letter, the word
in the other case, the sentence's correction from the sentence file
(adresse.adr).

Uses the system Python (/usr/bin/python3), which has Debian's pyatspi."""
import os
import subprocess
import sys
import time

import heard
from atspitree import ProgramRun, Stop, box_named, shown_descendants, wait_for
import pyatspi

PROGRAM = os.path.abspath(sys.argv[1])
DATADIR = os.path.abspath(sys.argv[2])

PATIENCE = 6.0      # from an action to the first sound of its phrase
LEAST_SCORE = 0.9   # under this, no phrase matched
ROUNDS = 8

renderer = heard.Renderer()
listener = heard.Listener(renderer.rate())

# The phrases about no item; the answers' count of tokens after its praise.
PLAIN = ["menuGreeting", "menuAgain", "letterWindowOpened", "caseWindowOpened",
         "wordWindowOpened", "sentenceWindowOpened", "rightAnswer", "wrongAnswer",
         "wrongTypedAnswer", "champion", "bigChampion", "menuExercise1", "menuExercise2",
         "menuExercise3", "menuExercise4", "menuHelp", "menuQuit", "answerCapital",
         "answerSmall", "drawButton", "newWordButton", "newSentenceButton", "bookLettersButton",
         "grandpaLettersButton", "sommaireButton", "checkButton", "restartButton", "yesButton",
         "noButton", "okButton", "quitQuestion"]


class Phrases:
    """Candidates by name, with the text each says."""

    def __init__(self):
        self.sounds = {}
        self.texts = {}

    def add(self, name, event, item=None):
        sound = renderer.render(event, item)
        if sound is not None:
            self.sounds[name] = sound
            self.texts[name] = sound.text
        return self

    def add_then(self, name, first, then):
        """Two phrases, the second following the first."""
        if first in self.sounds and then in self.sounds:
            self.sounds[name] = heard.then(self.sounds[first], self.sounds[then])
            self.texts[name] = self.texts[first] + " / " + self.texts[then]
        return self

    def merged(self, other):
        out = Phrases()
        out.sounds = dict(self.sounds, **other.sounds)
        out.texts = dict(self.texts, **other.texts)
        return out


def plain_phrases():
    phrases = Phrases()
    for name in PLAIN:
        phrases.add(name, name)
    phrases.add("answerAgain", "answerAgain", "")
    return phrases


def count_phrases(n):
    """The count of tokens after the n-th right answer, alone and after the
    praise: by ear, counts are no better told apart than letters, so the
    count is the one the star row shows."""
    return Phrases().add("rightAnswer", "rightAnswer").add(
        f"tokensWon {n}", "tokensWon", str(n)).add_then(
        f"rightAnswer, tokensWon {n}", "rightAnswer", f"tokensWon {n}")


def sentences():
    """The sentence file's records: the sentence shown, and its correction."""
    with open(os.path.join(DATADIR, "adresse.adr"), "rb") as source:
        data = source.read()
    table = {}
    for at in range(0, len(data) - 81, 82):
        record = data[at:at + 82]
        shown = record[1:1 + min(record[0], 40)].decode("cp1252")
        corrected = record[42:42 + min(record[41], 40)].decode("cp1252")
        if shown:
            table[shown] = corrected
    return table


PLAIN_PHRASES = plain_phrases()
SENTENCES = sentences()


class Table:
    def __init__(self, title):
        self.title = title
        self.rows = []

    def add(self, action, said, score):
        self.rows.append((action, said, score))
        print(f"  {action}: {said} ({score})", file=sys.stderr, flush=True)

    def show(self):
        def cell(text):
            return text.replace("|", "\\|").replace("\n", " ")
        print(f"\n### {self.title}\n")
        print("| action | heard | match score |")
        print("| --- | --- | --- |")
        for row in self.rows:
            print("| " + " | ".join(cell(c) for c in row) + " |")
        sys.stdout.flush()


def step(table, action, do, expected, phrases=None, after=None):
    """Does the action once the voice is quiet, and puts in the table what
    is heard after it. `expected`: the names of the phrases the action
    should bring (empty: any, or none); `phrases`: the candidates besides
    the plain ones, or a function giving them once the action is done (the
    item it shows); `after`: the sound is taken from that moment on, not
    the action's. Returns the name heard, or None."""
    if after is None:
        listener.wait_quiet(1.0)
        after = time.monotonic()
    do()
    if callable(phrases):
        phrases = phrases()
    candidates = PLAIN_PHRASES.merged(phrases) if phrases else PLAIN_PHRASES
    sound = listener.utterance(after, PATIENCE)
    if sound is None:
        table.add(action, "silence" + expecting(expected, candidates), "-")
        return None
    best, score, _ = heard.match(sound, candidates.sounds)
    if best is None or score < LEAST_SCORE:
        near = f" (nearest: {candidates.texts[best]})" if best else ""
        table.add(action, "unmatched" + near + expecting(expected, candidates),
                  f"{score:.3f}")
        return None
    said = candidates.texts[best]
    if expected and best not in expected:
        said += expecting(expected, candidates)
    table.add(action, said, f"{score:.3f}")
    return best


def expecting(expected, candidates):
    if not expected:
        return ""
    if len(expected) > 3:
        return " - expected: one of " + str(len(expected))
    return " - expected: " + " or ".join(candidates.texts.get(n, n) for n in sorted(expected))


# ---- The screen, through the accessibility bus ----------------------------------


def find(window, role, name):
    for acc in shown_descendants(window):
        if acc.getRole() == role and (name is None or acc.name == name):
            return acc
    return None


def text_of(acc):
    text = acc.queryText()
    return text.getText(0, text.characterCount)


def centre(acc):
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def xdotool(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], check=True)


def button(window, name, role=pyatspi.ROLE_PUSH_BUTTON):
    return wait_for(repr(name), lambda: find(window, role, name))


def pointer_to(window, name):
    acc = button(window, name)
    return lambda: xdotool("mousemove", *centre(acc))


def click():
    xdotool("click", "1")


def type_but_last(text):
    """Types the text but its last key, then waits for the voice to be
    quiet: a step types the last key (key()) and hears what it says."""
    if len(text) > 1:
        xdotool("type", "--delay", "30", text[:-1])
        listener.wait_quiet(1.0)


def key(character):
    return lambda: xdotool("type", character)


def typed_key(character):
    return Phrases().add("letterTyped " + character, "letterTyped", character)


def shown_text(window, prefix, single_letter=False):
    """The text of the box named after it, once it shows one."""
    def ready():
        box = box_named(window, prefix)
        if box is None:
            return None
        text = text_of(box)
        if single_letter:
            return text if len(text) == 1 and text.isalpha() else None
        return text or None
    return wait_for("the text of " + prefix, ready)


class Session:
    def __init__(self):
        self.tables = []
        listener.start()
        self.started = time.monotonic()
        self.program = ProgramRun(PROGRAM, DATADIR, "grandipeti-voice-", arguments=("--voix",))

    def window_with(self, role, name, window_role=None):
        def found():
            for window in self.program.windows():
                if window_role is not None and window.getRole() != window_role:
                    continue
                if find(window, role, name) is not None:
                    return window
            return None
        return wait_for(name, found)

    def table(self, title):
        self.tables.append(Table(title))
        return self.tables[-1]

    def start(self):
        # The greeting is heard from the program's start on.
        step(self.table("Start-up"), "start", lambda: None, {"menuGreeting"},
             after=self.started)

    def open(self, table, entry, event, marker, expected, phrases=None):
        """The exercise from its entry in the menu, pointed at then clicked;
        the window, found by a button of its own."""
        menu = self.window_with(pyatspi.ROLE_PUSH_BUTTON, "AIDE")
        step(table, f'pointer on "{entry}"', pointer_to(menu, entry), {event})
        found = {}

        def window():
            found.setdefault("window", self.window_with(pyatspi.ROLE_PUSH_BUTTON, marker))
            return found["window"]
        step(table, f'click on "{entry}"', click, expected,
             (lambda: phrases(window())) if phrases else None)
        return window()

    def check(self, table, window, n, champion_event):
        """The pointer on the mascot, then its click on the n-th right answer."""
        step(table, "pointer on the check mascot", pointer_to(window, "Vérifier ta réponse"),
             {"checkButton"})
        self.won(table, n, "click on the check mascot", champion_event)

    def won(self, table, n, what, champion_event):
        """The click that gives the n-th right answer: the praise and the
        count, or the champion's phrase on the last."""
        expected = {f"rightAnswer, tokensWon {n}"} if n < ROUNDS else {champion_event}
        counts = count_phrases(n) if n < ROUNDS else None
        said = step(table, what, click, expected | {"rightAnswer"}, counts)
        if said == "rightAnswer" and n < ROUNDS:
            # The count came after a pause longer than an utterance's own.
            step(table, "(then)", lambda: None, {f"tokensWon {n}"}, counts,
                 after=time.monotonic())

    def close(self, table, window):
        """"Recommencer" in the champion dialog (the window, reset, may say
        what to do), then "Sommaire" back to the menu."""
        dialog = self.window_with(pyatspi.ROLE_PUSH_BUTTON, "Recommencer", pyatspi.ROLE_DIALOG)
        step(table, 'pointer on "Recommencer"', pointer_to(dialog, "Recommencer"),
             {"restartButton"})
        step(table, 'click on "Recommencer"', click, set())
        self.program.wait_gone("the champion dialog", dialog)
        step(table, 'pointer on "Sommaire"', pointer_to(window, "Sommaire"), {"sommaireButton"})
        step(table, 'click on "Sommaire"', click, {"menuAgain"})
        self.program.wait_gone("the exercise", window)

    def draw(self, table, window, event, phrases_of):
        """"Choisir une lettre au hasard" pointed at and clicked: the letter
        drawn, as its box shows it."""
        step(table, 'pointer on "Choisir une lettre au hasard"',
             pointer_to(window, "Choisir une lettre au hasard"), {"drawButton"})
        letter = []

        def drawn():
            letter.append(shown_text(window, "Lettre", single_letter=True))
            return phrases_of(letter[0])
        step(table, 'click on "Choisir une lettre au hasard"', click, {event}, drawn)
        return letter[0]

    def exercise1(self):
        table = self.table("Exercise 1: capital or small letter")
        window = self.open(table, "Est ce une majuscule ou une minuscule ?", "menuExercise1",
                           "MAJUSCULE", {"letterWindowOpened"})
        for n in range(1, ROUNDS + 1):
            letter = self.draw(table, window, "letterToSort",
                               lambda x: Phrases().add("letterToSort", "letterToSort", x))
            answer = "MAJUSCULE" if letter.isupper() else "MINUSCULE"
            step(table, f'pointer on "{answer}" (the letter: {letter})',
                 pointer_to(window, answer),
                 {"answerCapital" if answer == "MAJUSCULE" else "answerSmall"})
            self.won(table, n, f'click on "{answer}"', "champion")
        self.close(table, window)

    def exercise2(self):
        table = self.table("Exercise 2: the other case of a letter")
        window = self.open(table, "Trouver la majuscule ou la minuscule d'une lettre",
                           "menuExercise2", "Vérifier ta réponse", {"caseWindowOpened"})
        for n in range(1, ROUNDS + 1):
            # The case is told apart by ear: the letter in the other case is
            # a candidate too.
            letter = self.draw(table, window, "letterToTurn", lambda x: Phrases().add(
                "letterToTurn", "letterToTurn", x).add("letterToTurn, other case",
                                                       "letterToTurn", x.swapcase()))
            answer = letter.swapcase()
            step(table, f"type {answer}", key(answer), {"letterTyped " + answer},
                 typed_key(answer))
            self.check(table, window, n, "champion")
        self.close(table, window)

    def exercise3(self):
        table = self.table("Exercise 3: a word in the other case")
        window = self.open(table, "Mettre un mot en majuscule ou en minuscule", "menuExercise3",
                           "Nouveau mot", {"wordWindowOpened"})
        for n in range(1, ROUNDS + 1):
            step(table, 'pointer on "Nouveau mot"', pointer_to(window, "Nouveau mot"),
                 {"newWordButton"})
            word = []

            def shown():
                word.append(shown_text(window, "Mot"))
                return Phrases().add("wordToTurn", "wordToTurn", word[0])
            step(table, 'click on "Nouveau mot"', click, {"wordToTurn"}, shown)
            answer = word[0].upper() if word[0] != word[0].upper() else word[0].lower()
            type_but_last(answer)
            step(table, f"type {answer} (its last key)", key(answer[-1]),
                 {"letterTyped " + answer[-1]}, typed_key(answer[-1]))
            self.check(table, window, n, "champion")
        self.close(table, window)

    def exercise4(self):
        table = self.table("Exercise 4: the sentence corrected")
        sentence = []

        def shown(window):
            sentence[:] = [shown_text(window, "Phrase")]
            return Phrases().add("sentenceToCorrect", "sentenceToCorrect", sentence[0])
        # The window opens with its first sentence, and says it.
        window = self.open(table, "Corriger la phrase", "menuExercise4", "Nouvelle phrase",
                           {"sentenceToCorrect"}, shown)
        for n in range(1, ROUNDS + 1):
            if n > 1:
                step(table, 'pointer on "Nouvelle phrase"', pointer_to(window, "Nouvelle phrase"),
                     {"newSentenceButton"})
                step(table, 'click on "Nouvelle phrase"', click, {"sentenceToCorrect"},
                     lambda: shown(window))
            else:
                # The window opened with the focus on the sentence: the
                # answer box takes the typing once clicked.
                box = wait_for("the answer box", lambda: box_named(window, "Ta réponse"))
                step(table, "click on the answer box",
                     lambda: xdotool("mousemove", *centre(box), "click", "1"), {"answerAgain"})
            answer = SENTENCES.get(sentence[0], sentence[0])
            type_but_last(answer)
            step(table, f'type "{answer}" (its last key)', key(answer[-1]),
                 {"letterTyped " + answer[-1]}, typed_key(answer[-1]))
            self.check(table, window, n, "bigChampion")
        self.close(table, window)

    def end(self):
        self.program.end()
        listener.stop()
        for table in self.tables:
            table.show()


def main():
    session = Session()
    try:
        session.start()
        session.exercise1()
        session.exercise2()
        session.exercise3()
        session.exercise4()
    except Stop as stop:
        print(f"stopped: {stop}", file=sys.stderr)
        return 1
    finally:
        session.end()
    return 0


sys.exit(main())
