// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/Voice.h"

#include "speech/Phrases.h"

#include <optional>

namespace speech {

namespace {
std::unique_ptr<Voice>& theVoice()
{
    static std::unique_ptr<Voice> voice;
    return voice;
}

std::optional<Event>& pointedAt()
{
    static std::optional<Event> event;
    return event;
}

std::function<void(const QString&)>& screenReaderSink()
{
    static std::function<void(const QString&)> sink;
    return sink;
}

bool screenReaderRunning = false;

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
    case Event::champion:
    case Event::bigChampion:
    case Event::quitQuestion:
    case Event::tokensWon:
        return true;
    default:
        return false;
    }
}

// The voice says every phrase but the count of tokens: it has just said the
// praise, which the count would cut off.
bool heardByVoice(Event event)
{
    return event != Event::tokensWon;
}
} // namespace

void setVoice(std::unique_ptr<Voice> voice)
{
    theVoice() = std::move(voice);
    pointedAt().reset();
}

bool isOn()
{
    return theVoice() != nullptr;
}

void tell(Event event, const QString& item)
{
    const bool toScreenReader = screenReaderSink() && heardByScreenReader(event);
    const bool toVoice = voiceSpeaks() && heardByVoice(event);
    if (!toScreenReader && !toVoice)
        return;
    const QString said = phrase(event, item);
    if (said.isEmpty())
        return;
    if (toScreenReader)
        screenReaderSink()(said);
    if (toVoice)
        theVoice()->say(said);
}

void setScreenReaderSink(std::function<void(const QString& phrase)> sink)
{
    screenReaderSink() = std::move(sink);
}

void setScreenReaderRunning(bool running)
{
    screenReaderRunning = running;
}

void pointAt(Event event)
{
    if (!voiceSpeaks() || pointedAt() == event)
        return;
    pointedAt() = event;
    tell(event);
}

void pointerLeft()
{
    pointedAt().reset();
}

} // namespace speech
