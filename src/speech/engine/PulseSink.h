// SPDX-License-Identifier: GPL-3.0-or-later
// The samples played through the desktop's sound server (PulseAudio, or
// PipeWire through the same interface).
//
// The speech thread never waits on the server without a bound: connecting,
// and a write while the stream is full, give up after a second without
// progress, and a write stops waiting as soon as its phrase is no longer
// wanted. The stream holds a short buffer (60 ms), so that a new phrase is
// heard within a few tens of milliseconds of being said, and it rests
// (corked) between phrases: a stream left running empty would fall behind
// and let the next phrase queue far ahead of what is heard.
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
    void setCorked(bool corked);

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    bool m_corked = true;
    bool m_toldNoSound = false;
};

} // namespace speech
