// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/engine/PulseSink.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace speech {

namespace {
using Clock = std::chrono::steady_clock;

// How long the speech thread waits for the server to connect, or to end a
// drain, before it gives up; a wait the program's end may have to sit out.
constexpr auto kPatience = std::chrono::seconds(1);
// How long a write waits for room without progress before it gives up the
// phrase: a sound card waking from its idle suspend, or a sink that had no
// stream, may take a second or two to take the first samples. The wait ends
// at once when the phrase is no longer wanted, at the program's end too.
constexpr auto kWritePatience = std::chrono::seconds(5);
// How often a wait looks again.
constexpr auto kPoll = std::chrono::milliseconds(5);
// The stream's target buffer.
constexpr pa_usec_t kBufferUsec = 60 * 1000;

// Waits, the loop unlocked meanwhile, until `done` (checked under the lock)
// or the bound; true when done.
template <class Done> bool waitFor(pa_threaded_mainloop* loop, Done done)
{
    const auto end = Clock::now() + kPatience;
    while (!done()) {
        if (Clock::now() > end)
            return false;
        pa_threaded_mainloop_unlock(loop);
        std::this_thread::sleep_for(kPoll);
        pa_threaded_mainloop_lock(loop);
    }
    return true;
}
} // namespace

PulseSink::~PulseSink()
{
    close();
}

bool PulseSink::open(int sampleRate)
{
    if (m_loop) {
        pa_threaded_mainloop_lock(m_loop);
        const bool stillReady = ready();
        pa_threaded_mainloop_unlock(m_loop);
        if (stillReady)
            return true;
        close(); // the server went away: a new connection, if there is one
    }
    if (connect(sampleRate))
        return true;
    close();
    return false;
}

bool PulseSink::connect(int sampleRate)
{
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop || pa_threaded_mainloop_start(m_loop) < 0) {
        if (m_loop)
            pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
        return false;
    }
    pa_threaded_mainloop_lock(m_loop);
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Grandipeti");
    bool connected =
        m_context && pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0;
    connected = connected &&
                waitFor(m_loop,
                        [this] {
                            const pa_context_state_t state = pa_context_get_state(m_context);
                            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
                        }) &&
                pa_context_get_state(m_context) == PA_CONTEXT_READY;
    if (connected) {
        pa_sample_spec format;
        format.format = PA_SAMPLE_S16NE;
        format.rate = static_cast<uint32_t>(sampleRate);
        format.channels = 1;
        // Played from its first sample on: no prebuffering, so that the end
        // of a short phrase is never held back.
        pa_buffer_attr buffer;
        buffer.maxlength = static_cast<uint32_t>(-1);
        buffer.tlength = static_cast<uint32_t>(pa_usec_to_bytes(kBufferUsec, &format));
        buffer.prebuf = 0;
        buffer.minreq = static_cast<uint32_t>(-1);
        buffer.fragsize = static_cast<uint32_t>(-1);
        m_stream = pa_stream_new(m_context, "Consignes", &format, nullptr);
        connected =
            m_stream && pa_stream_connect_playback(m_stream, nullptr, &buffer,
                                                   PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) >= 0;
        connected = connected &&
                    waitFor(m_loop,
                            [this] {
                                const pa_stream_state_t state = pa_stream_get_state(m_stream);
                                return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
                            }) &&
                    ready();
        m_phraseStarts = true;
    }
    const char* why = m_context ? pa_strerror(pa_context_errno(m_context)) : "PulseAudio";
    pa_threaded_mainloop_unlock(m_loop);
    if (!connected && !m_toldNoSound) {
        m_toldNoSound = true;
        std::fprintf(stderr, "grandipeti : pas de son (%s), la voix se tait.\n", why);
    }
    return connected;
}

void PulseSink::close()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    if (m_stream) {
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }
    if (m_context) {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    pa_threaded_mainloop_unlock(m_loop);
    // The loop's own thread only polls: it stops at once, whatever the
    // server does.
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
    m_loop = nullptr;
}

bool PulseSink::ready() const
{
    return m_context && m_stream && pa_context_get_state(m_context) == PA_CONTEXT_READY &&
           pa_stream_get_state(m_stream) == PA_STREAM_READY;
}

bool PulseSink::write(const int16_t* samples, std::size_t count,
                      const std::function<bool()>& wanted)
{
    if (!m_loop)
        return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(samples);
    std::size_t left = count * sizeof(int16_t);
    auto progress = Clock::now();
    pa_threaded_mainloop_lock(m_loop);
    bool ok = ready();
    while (ok && left > 0) {
        const std::size_t room = pa_stream_writable_size(m_stream);
        if (room == static_cast<std::size_t>(-1)) {
            ok = false;
        } else if (room >= sizeof(int16_t)) {
            const std::size_t n = std::min(room, left) / sizeof(int16_t) * sizeof(int16_t);
            // A phrase begins where the server reads now: between phrases
            // the stream runs empty and its write index falls behind.
            const pa_seek_mode_t from =
                m_phraseStarts ? PA_SEEK_RELATIVE_ON_READ : PA_SEEK_RELATIVE;
            ok = pa_stream_write(m_stream, bytes, n, nullptr, 0, from) >= 0;
            m_phraseStarts = false;
            bytes += n;
            left -= n;
            progress = Clock::now();
        } else {
            pa_threaded_mainloop_unlock(m_loop);
            ok = wanted() && Clock::now() - progress < kWritePatience;
            if (ok)
                std::this_thread::sleep_for(kPoll);
            pa_threaded_mainloop_lock(m_loop);
            ok = ok && ready();
        }
    }
    pa_threaded_mainloop_unlock(m_loop);
    return ok;
}

void PulseSink::discard()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    // Not waited for: the server may not answer.
    if (pa_operation* flush = ready() ? pa_stream_flush(m_stream, nullptr, nullptr) : nullptr)
        pa_operation_unref(flush);
    m_phraseStarts = true;
    pa_threaded_mainloop_unlock(m_loop);
}

void PulseSink::finish(const std::function<bool()>& wanted)
{
    if (!m_loop)
        return;
    // Waits while what was written plays out, so that the phrase's end is
    // known to the speaker.
    pa_threaded_mainloop_lock(m_loop);
    if (pa_operation* drain = ready() ? pa_stream_drain(m_stream, nullptr, nullptr) : nullptr) {
        waitFor(m_loop, [&] {
            if (pa_operation_get_state(drain) != PA_OPERATION_RUNNING)
                return true;
            pa_threaded_mainloop_unlock(m_loop);
            const bool stillWanted = wanted();
            pa_threaded_mainloop_lock(m_loop);
            return !stillWanted;
        });
        pa_operation_unref(drain);
    }
    pa_threaded_mainloop_unlock(m_loop);
}

} // namespace speech
