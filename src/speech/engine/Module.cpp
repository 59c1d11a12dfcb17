// SPDX-License-Identifier: GPL-3.0-or-later
// The voice module's one entry, found by name when the voice is on.
#include "speech/engine/PulseSink.h"
#include "speech/engine/Speaker.h"

extern "C" __attribute__((visibility("default"))) speech::Voice* grandipeti_make_voice()
{
    return new speech::Speaker(std::make_unique<speech::PulseSink>());
}
