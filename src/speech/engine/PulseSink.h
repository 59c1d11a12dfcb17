// SPDX-License-Identifier: GPL-3.0-or-later
// The samples played through the desktop's sound server (PulseAudio, or
// PipeWire through the same interface).
//
// The speech thread never waits on the server without a bound: connecting
// gives up after a second, a write while the stream is full after five
// seconds without progress, and a write stops waiting as soon as its phrase
// is no longer wanted. The stream holds a short buffer (60 ms), so that a new phrase is
// heard within a few tens of milliseconds of being said, and each phrase is
// written from where the server reads at that moment: the stream runs
// empty between phrases, its write index falls behind, and a phrase written
// after it would queue far ahead of what is heard.
#pragma once

#include "speech/engine/SampleSink.h"

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace speech {

class PulseSink : public SampleSink {
public:
    ~PulseSink() override;
    bool open(int sampleRate) override;
    bool write(const int16_t* samples, std::size_t count,
               const std::function<bool()>& wanted) override;
    void discard() override;
    void finish(const std::function<bool()>& wanted) override;

private:
    bool connect(int sampleRate);
    void close();
    // Under the loop's lock.
    bool ready() const;

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    bool m_phraseStarts = true; // the next write begins a phrase
    bool m_toldNoSound = false;
};

} // namespace speech
