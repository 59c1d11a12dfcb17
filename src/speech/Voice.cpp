// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/Voice.h"

#include "speech/Phrases.h"

#include <optional>
#include <utility>

namespace speech {

namespace {
// Built on the first call, so a caller never finds it unconstructed; it holds null until
// setVoice() gives it a voice.
std::unique_ptr<Voice>& theVoice()
{
    static std::unique_ptr<Voice> voice;
    return voice;
}

std::optional<std::pair<Event, QString>>& pointedAt()
{
    static std::optional<std::pair<Event, QString>> pointed;
    return pointed;
}

std::function<void(const QString&)>& screenReaderSink()
{
    static std::function<void(const QString&)> sink;
    return sink;
}

bool screenReaderRunning = false;

// Narrower than isOn(): a voice that is set still counts as on while a screen reader keeps it
// quiet.
bool voiceSpeaks()
{
    return theVoice() && !screenReaderRunning;
}

// A screen reader hears what appears on the screen.
bool heardByScreenReader(Event event)
{
    switch (event) {
    case Event::letterWindowOpened:
    case Event::letterToSort:
    case Event::caseWindowOpened:
    case Event::letterToTurn:
    case Event::wordWindowOpened:
    case Event::wordToTurn:
    case Event::sentenceWindowOpened:
    case Event::sentenceToCorrect:
    case Event::rightAnswer:
    case Event::wrongAnswer:
    case Event::wrongTypedAnswer:
    case Event::champion:
    case Event::bigChampion:
    case Event::quitQuestion:
    case Event::tokensWon:
        return true;
    // An event missing from the list reaches the voice alone, so a new one shown on the screen
    // must be added above.
    default:
        return false;
    }
}

// How the event's phrase meets what the voice is saying.
Weight weightOf(Event event)
{
    switch (event) {
    case Event::menuExercise1:
    case Event::menuExercise2:
    case Event::menuExercise3:
    case Event::menuExercise4:
    case Event::menuHelp:
    case Event::menuQuit:
    case Event::answerCapital:
    case Event::answerSmall:
    case Event::drawButton:
    case Event::newWordButton:
    case Event::newSentenceButton:
    case Event::bookLettersButton:
    case Event::grandpaLettersButton:
    case Event::sommaireButton:
    case Event::checkButton:
    case Event::restartButton:
    case Event::yesButton:
    case Event::noButton:
    case Event::okButton:
    case Event::keyboardKey:
        return Weight::passing;
    case Event::rightAnswer:
    case Event::wrongAnswer:
    case Event::wrongTypedAnswer:
    case Event::champion:
    case Event::bigChampion:
        return Weight::kept;
    case Event::tokensWon:
        return Weight::following;
    // A new pointer event has to be listed as passing: left to this default, it would cut off even
    // a praise.
    default:
        return Weight::cutting;
    }
}
} // namespace

void setVoice(std::unique_ptr<Voice> voice)
{
    // The voice held before is destroyed here; a Speaker joins its speech thread as it goes, so
    // this call can wait.
    theVoice() = std::move(voice);
    // Otherwise the new voice would stay silent about what the old one had already named under the
    // pointer.
    pointedAt().reset();
}

bool isOn()
{
    return theVoice() != nullptr;
}

void tell(Event event, const QString& item)
{
    // The two outputs are decided apart: with a sink set and no screen reader running, wordToTurn
    // goes to both, keyboardKey to the voice only.
    const bool toScreenReader = screenReaderSink() && heardByScreenReader(event);
    const bool toVoice = voiceSpeaks();
    if (!toScreenReader && !toVoice)
        return;
    const QString said = phrase(event, item);
    if (said.isEmpty())
        return;
    if (toScreenReader)
        screenReaderSink()(said);
    if (toVoice)
        theVoice()->say(said, weightOf(event));
}

void hush()
{
    if (voiceSpeaks())
        theVoice()->stop();
}

void setScreenReaderSink(std::function<void(const QString& phrase)> sink)
{
    // An empty function turns the sink off, since tell() tests it before calling.
    screenReaderSink() = std::move(sink);
}

void setScreenReaderRunning(bool running)
{
    screenReaderRunning = running;
}

void pointAt(Event event, const QString& item)
{
    // An empty record equals no pair, so the first thing pointed at passes. The item counts too:
    // keyboardKey with "a", then with "b", is told twice.
    if (!voiceSpeaks() || pointedAt() == std::pair(event, item))
        return;
    // Recorded even if the voice then drops the passing phrase during a kept one: resting there
    // longer does not bring it back.
    pointedAt() = std::pair(event, item);
    tell(event, item);
}

void pointerLeft()
{
    pointedAt().reset();
}

} // namespace speech
