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
    if (!theVoice())
        return;
    const QString said = phrase(event, item);
    if (!said.isEmpty())
        theVoice()->say(said);
}

void pointAt(Event event)
{
    if (!theVoice() || pointedAt() == event)
        return;
    pointedAt() = event;
    tell(event);
}

void pointerLeft()
{
    pointedAt().reset();
}

} // namespace speech
