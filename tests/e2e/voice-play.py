#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program played by ear, on the test's sound server (voice.sh starts it,
with its null sink "grandipeti", and sets VOICE_RENDER to the voice-render
tool):

    voice-play.py PROGRAM DATADIR WORK exercise1|help

Each step is an action with xdotool and the phrase the program's voice must
say after it: what is recorded from the first loud sample after the action
(within a few seconds) to the next second and more of silence must match
that phrase, as voice-render renders it, better than any other phrase the
voice could have said there. One line is printed a step.

- exercise1: the greeting at start-up; the pointer on exercise 1's entry and
  a click on it; the pointer on "Choisir une lettre au hasard" and a click,
  heard as one of the letters the draw gives; the pointer on "MAJUSCULE"
  and a click, heard as the praise and the first token, or the wrong answer,
  after which a new letter is drawn and the other answer tried (up to ten
  draws) until one is right;
- help: "AIDE" pointed at and clicked, the help's reading heard; some two
  seconds in, a click on its "OK" while the recording goes on: the last
  sound heard must come within 100 ms of the click.

Exits 0 when every step passed, 1 else."""
import os
import shutil
import subprocess
import sys
import time

import heard
import onscreen

PROGRAM, DATADIR, WORK, PLAY = sys.argv[1:5]

PATIENCE = 5.0       # from an action to the first sound of its phrase
START_PATIENCE = 30  # from the start to the greeting, on a loaded machine
LEAST_SCORE = 0.9    # a phrase heard matches its render at least this well
QUIET = 1.0          # silence before each action
HUSHED = 0.1         # the help closed, the voice is silent within this
TRIES = 10

LETTERS = "abcdefghijklmnopqrstuvwxyz"
# Each letter the draw gives, as the program tells the draw.
DRAWN = [chr(ord("b") + n) for n in range(25)] + [chr(ord("A") + n) for n in range(13)] + \
    ["Z"] + [chr(ord("O") + n) for n in range(10)]

# Where the widgets are in their window's layout.
MENU_EXERCISE1 = (180, 196)
MENU_HELP = (200, 456)
DRAW = (612, 160)
CAPITAL = (618, 285)
SMALL = (618, 325)
HELP_WIDTH = 410
HELP_OK = (207, 192)

failures = []
renderer = heard.Renderer()
listener = heard.Listener(renderer.rate())


def candidates():
    """Every phrase the voice could say in the menu, the help and exercise 1,
    by name; the letters drawn named "letterToSort X"."""
    names = ["menuGreeting", "menuAgain", "menuExercise1", "menuExercise2", "menuExercise3",
             "menuExercise4", "menuHelp", "menuQuit", "quitQuestion", "okButton",
             "letterWindowOpened", "caseWindowOpened", "wordWindowOpened",
             "sentenceWindowOpened", "drawButton", "answerCapital", "answerSmall",
             "sommaireButton", "bookLettersButton", "grandpaLettersButton", "rightAnswer",
             "wrongAnswer", "wrongTypedAnswer", "champion", "bigChampion"]
    found = {name: renderer.render(name) for name in names}
    for letter in sorted({d.lower() for d in DRAWN}):
        found["letterToSort " + letter] = renderer.render("letterToSort", letter)
    found["rightAnswer, tokensWon 1"] = heard.then(renderer.render("rightAnswer"),
                                                   renderer.render("tokensWon", "1"))
    return found


CANDIDATES = candidates()


def fail(what):
    failures.append(what)
    print("FAIL: " + what, flush=True)


def keep(what, sound, best):
    """With VOICE_KEEP naming a folder, each sound heard goes there as a WAV
    file, beside the render it matched best."""
    folder = os.environ.get("VOICE_KEEP")
    if not folder:
        return
    os.makedirs(folder, exist_ok=True)
    keep.count = getattr(keep, "count", 0) + 1
    name = f"{keep.count:02d} {what}".replace("/", "-").replace('"', "")
    sound.save(os.path.join(folder, name + ".wav"))
    if best in CANDIDATES:
        CANDIDATES[best].save(os.path.join(folder, name + " - " + best + ".wav"))


def move(point):
    subprocess.run(["xdotool", "mousemove", str(point[0]), str(point[1])], check=True)


def click():
    subprocess.run(["xdotool", "click", "1"], check=True)


def wanted(expected):
    if all(name.startswith("letterToSort") for name in expected):
        return "letterToSort"
    return " or ".join(sorted(expected))


def step(what, action, expected, after=None):
    """Does the action once the voice is quiet and tells what is heard after
    it: the name of the best candidate, or None. `expected`: the names that
    pass. `after`: the sound is taken as from that moment, not the action's."""
    if after is None:
        if not listener.wait_quiet(QUIET):
            fail(f"{what}: the voice never stops")
            return None
        after = time.monotonic()
        action()
    sound = listener.utterance(after, PATIENCE if what != "start" else START_PATIENCE)
    if sound is None:
        fail(f"{what}: silence, not {wanted(expected)}")
        return None
    best, score, _ = heard.match(sound, CANDIDATES)
    keep(what, sound, best)
    # The loudness envelope does not tell one letter's name from another.
    named = "letterToSort (a letter)" if best and best.startswith("letterToSort") else best
    if score < LEAST_SCORE:
        named = "unmatched" + (f" (nearest {named})" if named else "")
    print(f"{what}: heard {named} (score {score:.3f}, {sound.duration:.1f} s, "
          f"{sound.start - after:.2f} s after)", flush=True)
    if best in expected and score >= LEAST_SCORE:
        return best
    # A phrase cut off shows as the opening of the one expected.
    opening, opening_score, _ = heard.match_opening(
        sound, {name: CANDIDATES[name] for name in expected})
    if opening is not None and opening_score >= LEAST_SCORE and \
            sound.duration < CANDIDATES[opening].duration - 0.3:
        fail(f"{what}: heard the first {sound.duration:.1f} s of {opening} "
             f"({CANDIDATES[opening].duration:.1f} s, score {opening_score:.3f}), cut off")
    else:
        fail(f"{what}: heard {named} (score {score:.3f}), not {wanted(expected)}")
    return None


class Program:
    def __init__(self):
        self.folder = os.path.join(WORK, "data-" + PLAY)
        shutil.copytree(DATADIR, self.folder, dirs_exist_ok=True)
        self.log = open(os.path.join(WORK, "program.log"), "a")
        self.started = time.monotonic()
        self.process = subprocess.Popen([PROGRAM, "--voix"], cwd=self.folder, stdout=self.log,
                                        stderr=subprocess.STDOUT)

    def end(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


def greeted_menu(program):
    """The greeting heard at start, then the menu measured on the screen;
    None (the failure told) when either is missing."""
    if not step("start", None, {"menuGreeting"}, after=program.started):
        return None
    if not onscreen.wait_window("^Grandipeti$"):
        fail("no menu window")
        return None
    return onscreen.Layout.measured(onscreen.shot(WORK, "menu"), onscreen.MENU_BANNER)


def exercise1(program):
    menu = greeted_menu(program)
    if menu is None:
        return
    if not step("pointer on exercise 1", lambda: move(menu.at(*MENU_EXERCISE1)),
                {"menuExercise1"}):
        return
    if not step("click on exercise 1", click, {"letterWindowOpened"}):
        return
    window = onscreen.Layout.measured(onscreen.shot(WORK, "exercise1"),
                                      onscreen.EXERCISE1_CAPITAL)
    letters = {"letterToSort " + d.lower() for d in DRAWN}
    for attempt in range(TRIES):
        if not step("pointer on the draw", lambda: move(window.at(*DRAW)), {"drawButton"}):
            return
        if not step("click on the draw", click, letters):
            return
        capital = attempt % 2 == 0
        answer = "MAJUSCULE" if capital else "MINUSCULE"
        if not step(f'pointer on "{answer}"', lambda: move(window.at(*(CAPITAL if capital
                                                                       else SMALL))),
                    {"answerCapital" if capital else "answerSmall"}):
            return
        said = step(f'click on "{answer}"', click,
                    {"rightAnswer, tokensWon 1", "rightAnswer", "wrongAnswer"})
        if said == "rightAnswer":
            # The count of tokens came after a pause longer than the
            # utterances' own: it is the next one.
            said = step("then", None, {"tokensWon 1"}, after=time.monotonic())
        if said is None:
            return
        if said != "wrongAnswer":
            print(f"right after {attempt + 1} draws", flush=True)
            return
    fail(f"no right answer in {TRIES} draws")


def help_closed(program):
    menu = greeted_menu(program)
    if menu is None:
        return
    if not step('pointer on "AIDE"', lambda: move(menu.at(*MENU_HELP)), {"menuHelp"}):
        return
    listener.wait_quiet(QUIET)
    opened = time.monotonic()
    click()
    onset = listener.first_loud(opened, PATIENCE)
    if onset is None:
        fail("the help's reading: silence")
        return
    began = listener.time_of(onset)
    if not onscreen.wait_window("^AIDE$"):
        fail("no help window")
        return
    ok = onscreen.Layout.active_window(HELP_WIDTH).at(*HELP_OK)
    # Some two seconds into the reading, the pointer onto "OK" and its
    # click at once, the recording going on meanwhile.
    time.sleep(max(0.0, began + 2.5 - time.monotonic()))
    clicked = time.monotonic()
    closing = subprocess.Popen(["xdotool", "mousemove", str(ok[0]), str(ok[1]), "click",
                                "--delay", "0", "1"])
    opening = listener.heard_between(began, clicked)
    # The help's text begins with its title, "Grandipeti 1.0".
    name, score, _ = heard.match_opening(opening, dict(
        CANDIDATES, helpRead=renderer.render("helpRead", "Grandipeti 1.0")))
    print(f'click on "AIDE": heard {name} (score {score:.3f}, its first '
          f'{opening.duration:.1f} s, {began - opened:.2f} s after)', flush=True)
    if name != "helpRead" or score < LEAST_SCORE:
        fail(f"the help's reading: heard {name} (score {score:.3f})")
    closing.wait()
    listener.wait_quiet(1.5, 30)
    last = listener.last_loud_between(clicked - 0.5, time.monotonic())
    if last is None:
        fail("the help was not being read when its OK was clicked")
        return
    print(f'click on "OK": the last sound {1000 * (last - clicked):.0f} ms after the click',
          flush=True)
    if last - clicked > HUSHED:
        rest = listener.utterance(clicked, 1)
        what = heard.match(rest, CANDIDATES)[0] if rest is not None else None
        fail(f"the voice went on {1000 * (last - clicked):.0f} ms after the help closed "
             f"({what or 'unmatched'})")


def main():
    listener.start()
    program = Program()
    try:
        (exercise1 if PLAY == "exercise1" else help_closed)(program)
    finally:
        program.end()
        listener.stop()
    return 1 if failures else 0


sys.exit(main())
