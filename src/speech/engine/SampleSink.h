// SPDX-License-Identifier: GPL-3.0-or-later
// Where the synthesised samples go: the sound server, or a recording in tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace speech {

class SampleSink {
public:
    virtual ~SampleSink() = default;
    // Made ready for mono 16-bit samples at the given rate, and made ready
    // again when the output has gone away since; false when there is nowhere
    // to play them (the phrase is then silent).
    virtual bool open(int sampleRate) = 0;
    // Plays a chunk, waiting while the output is full, but only as long as
    // `wanted` stays true and the output goes on taking samples. True when
    // every sample was taken; false when the chunk is no longer wanted, or
    // the output failed or stopped taking samples: the phrase ends there.
    virtual bool write(const int16_t* samples, std::size_t count,
                       const std::function<bool()>& wanted) = 0;
    // Drops what is waiting to be played: a new phrase cuts off the old.
    virtual void discard() = 0;
    // The end of a phrase: waits, as long as `wanted` stays true, while what
    // was written plays out (a phrase that follows goes on without it).
    virtual void finish(const std::function<bool()>& wanted) { (void)wanted; }
};

} // namespace speech
