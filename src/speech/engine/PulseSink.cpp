// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/engine/PulseSink.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <cstdio>

namespace speech {

PulseSink::~PulseSink()
{
    if (m_stream)
        pa_simple_free(m_stream);
}

bool PulseSink::open(int sampleRate)
{
    pa_sample_spec format;
    format.format = PA_SAMPLE_S16NE;
    format.rate = static_cast<uint32_t>(sampleRate);
    format.channels = 1;
    // A short buffer, played from its first sample on: the first chunk is
    // heard at once, and a flush on a new phrase drops little. No
    // prebuffering either, so the end of a short phrase is never held back.
    pa_buffer_attr buffer;
    buffer.maxlength = static_cast<uint32_t>(-1);
    buffer.tlength = static_cast<uint32_t>(pa_usec_to_bytes(60 * 1000, &format));
    buffer.prebuf = 0;
    buffer.minreq = static_cast<uint32_t>(-1);
    buffer.fragsize = static_cast<uint32_t>(-1);
    int error = 0;
    m_stream = pa_simple_new(nullptr, "Grandipeti", PA_STREAM_PLAYBACK, nullptr, "Consignes",
                             &format, nullptr, &buffer, &error);
    if (!m_stream) {
        std::fprintf(stderr, "grandipeti : pas de son (%s), la voix se tait.\n",
                     pa_strerror(error));
        return false;
    }
    return true;
}

void PulseSink::write(const int16_t* samples, std::size_t count)
{
    if (m_stream)
        pa_simple_write(m_stream, samples, count * sizeof(int16_t), nullptr);
}

void PulseSink::discard()
{
    if (m_stream)
        pa_simple_flush(m_stream, nullptr);
}

} // namespace speech
