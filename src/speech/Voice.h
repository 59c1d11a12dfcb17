// SPDX-License-Identifier: GPL-3.0-or-later
// The voice, as the windows meet it: they tell what happened (an Event, with
// the letter, word, sentence or text it is about) and the speech layer turns
// it into one French phrase of the phrase table, said by the program's one
// Voice. With no Voice set (the voice off, as by default) the voice says
// nothing.
//
// A screen reader hears the same phrases of what appears on the screen (a
// window's instruction, the item drawn, the result, the tokens won, the
// champion, the quit question) through the screen-reader sink, when one is
// set; the pointer's and the clicks' phrases are the voice's alone, since a
// screen reader says where the focus is itself. While a screen reader runs
// the voice stays quiet, so that the child never hears both at once.
//
// This layer knows nothing of the windows and has no widgets: the engine
// and the sound output sit behind Voice, loaded only when the voice is on
// (speech/Engine.h); tests set a recording Voice instead.
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace speech {

// How a phrase meets the one being said.
enum class Weight {
    // What the pointer or the focus rests on: it cuts off a passing phrase
    // or an instruction, never a kept one, and is dropped while one is said.
    passing,
    // Cuts off whatever is said.
    cutting,
    // A result (praise, a wrong answer, a champion): it cuts off whatever is
    // said, and only a cutting or kept phrase cuts it off.
    kept,
    // Said once the phrase being said has ended, as its continuation (the
    // score after the praise); said at once if nothing is being said.
    following
};

// Says phrases. Nothing queues but a following phrase: of the phrases said
// while one plays, only the latest waits its turn.
class Voice {
public:
    // Inline, so that the voice module needs nothing of this library.
    virtual ~Voice() = default;
    virtual void say(const QString& phrase, Weight weight) = 0;
    // Stops what is being said, and what would follow it.
    virtual void stop() = 0;
};

// What the windows tell. The item is the text the event is about.
enum class Event {
    menuGreeting,         // the menu, shown at start-up
    menuAgain,            // the menu in front again, after an exercise or the quit box
    letterWindowOpened,   // exercise 1 open, no letter yet
    letterToSort,         // exercise 1: item = the letter
    caseWindowOpened,     // exercise 2 open, no letter yet
    letterToTurn,         // exercise 2: item = the letter
    wordWindowOpened,     // exercise 3 open, no word yet
    wordToTurn,           // exercise 3: item = the word as shown
    sentenceWindowOpened, // exercise 4 open, no sentence
    sentenceToCorrect,    // exercise 4: item = the sentence
    rightAnswer,          // praise and reward label shown
    wrongAnswer,          // "Beurkkk...." shown in exercise 1: another letter to draw
    wrongTypedAnswer,     // "Beurkkk...." shown in exercises 2 to 4: the answer to mend
    champion,             // the champion dialog of exercises 1 to 3
    bigChampion,          // the champion dialog of exercise 4
    menuExercise1,
    menuExercise2,
    menuExercise3,
    menuExercise4,
    menuHelp,
    menuQuit,
    answerCapital,        // the pointer on exercise 1's answer "MAJUSCULE"
    answerSmall,          // and on "MINUSCULE"
    drawButton,           // the pointer on "Choisir une lettre au hasard"
    newWordButton,        // on "Nouveau mot"
    newSentenceButton,    // on "Nouvelle phrase"
    bookLettersButton,    // on the book style's button
    grandpaLettersButton, // on the grandfather style's button
    sommaireButton,       // on "Sommaire"
    checkButton,          // on the mascot that checks the answer
    restartButton,        // on the champion dialogs' "Recommencer"
    yesButton,            // on the quit box's "Oui"
    noButton,             // and "Non"
    okButton,             // on the help's "OK"
    quitQuestion,         // the box asking whether to quit
    textAgain,            // a click on a text: item = the text shown
    letterAgain,          // a click on a letter box: item = the letter, case unsaid
    letterWithCaseAgain,  // item = the letter, its case said
    wordAgain,            // a click on the word box: item = the word
    answerAgain,          // a click on a typed answer: item = what it holds
    sentenceAgain,        // a click on a sentence, read whole: item = the sentence
    wordOfSentence,       // a click on it again, one word spelled: item = the word
    letterTyped,          // a key typed into an answer: item = the character, 8 to erase
    helpRead,             // the help shown or its text clicked: item = the text in its box
    tokensWon,            // a token won: item = how many there are now, out of the row, as "3/8"
    keyboardKey           // on a key of the on-screen keyboard: item = its name ("a", "Effacer")
};

// The program's voice; none (the voice off) until one is set.
void setVoice(std::unique_ptr<Voice> voice);
bool isOn();

// Says the event's phrase, to the voice and, for what appears on the
// screen, to the screen-reader sink; nothing where the phrase is empty. How
// it meets what the voice is saying follows from the event: what the
// pointer rests on is passing, a result kept, the count of tokens follows
// the praise, anything else cuts off what is said.
void tell(Event event, const QString& item = QString());

// Stops what the voice is saying: the window saying it has gone.
void hush();

// Where phrases for a screen reader go (the toolkit's announcement); none by
// default, and none in tests that do not set one.
void setScreenReaderSink(std::function<void(const QString& phrase)> sink);

// A screen reader runs, or no longer does: the voice stays quiet meanwhile.
void setScreenReaderRunning(bool running);

// The pointer or the focus rests on what the event names (with its item):
// said once when it comes, not again at each move over the same thing,
// until pointerLeft().
void pointAt(Event event, const QString& item = QString());
void pointerLeft();

} // namespace speech
