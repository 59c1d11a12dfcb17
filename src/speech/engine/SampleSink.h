// SPDX-License-Identifier: GPL-3.0-or-later
// Where the synthesised samples go: the sound server, or a recording in tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace speech {

class SampleSink {
public:
    virtual ~SampleSink() = default;
    // Made ready for mono 16-bit samples at the given rate; false when there
    // is nowhere to play them (the voice then stays silent).
    virtual bool open(int sampleRate) = 0;
    // Plays a chunk; may wait while the output is full.
    virtual void write(const int16_t* samples, std::size_t count) = 0;
    // Drops what is waiting to be played: a new phrase cuts off the old.
    virtual void discard() = 0;
    // The end of a phrase.
    virtual void finish() {}
};

} // namespace speech
