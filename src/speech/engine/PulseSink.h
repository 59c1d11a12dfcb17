// SPDX-License-Identifier: GPL-3.0-or-later
// The samples played through the desktop's sound server (PulseAudio, or
// PipeWire through the same interface).
#pragma once

#include "speech/engine/SampleSink.h"

struct pa_simple;

namespace speech {

class PulseSink : public SampleSink {
public:
    ~PulseSink() override;
    bool open(int sampleRate) override;
    void write(const int16_t* samples, std::size_t count) override;
    void discard() override;

private:
    pa_simple* m_stream = nullptr;
};

} // namespace speech
