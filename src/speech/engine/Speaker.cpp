// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/engine/Speaker.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <cstdio>
#include <sys/stat.h>

namespace speech {

namespace {
// eSpeak NG keeps one synthesiser per process, and calls back without a
// way to tell whose phrase it is making: the speaker running it is here.
Speaker* g_running = nullptr;

// Chunks of 20 ms: the first reaches the sound server as soon as it is
// made, and a cut-off waits at most one chunk.
constexpr int kChunkMilliseconds = 20;

bool mbrolaFrenchInstalled()
{
    struct stat info;
    return stat("/usr/share/mbrola/fr4/fr4", &info) == 0 ||
           stat("/usr/share/mbrola/fr4", &info) == 0;
}
} // namespace

Speaker::Speaker(std::unique_ptr<SampleSink> sink) : m_sink(std::move(sink))
{
    m_thread = std::thread([this] { run(); });
}

Speaker::~Speaker()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        ++m_generation;
    }
    m_wake.notify_all();
    m_thread.join();
}

void Speaker::say(const QString& phrase)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_next = phrase.toStdString();
        m_pending = true;
        ++m_generation;
    }
    m_wake.notify_all();
}

std::string Speaker::voiceName()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait(lock, [this] { return m_started; });
    return m_voiceName;
}

bool Speaker::startEngine()
{
    // eSpeak NG starts once a process and is never stopped: terminated and
    // started again, it waits forever for its own threads. The program has
    // one speaker for its whole life; tests make several, one after another.
    static const bool initialised = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kChunkMilliseconds,
                                                      nullptr, espeakINITIALIZE_DONT_EXIT) > 0;
    if (!initialised)
        return false;
    espeak_SetSynthCallback(
        [](short* samples, int count, espeak_EVENT*) { return Speaker::chunk(samples, count); });
    // The MBROLA French voice sounds far less robotic; it is used where the
    // non-free mbrola-fr4 is installed and eSpeak NG takes it.
    const char* chosen = nullptr;
    if (mbrolaFrenchInstalled() && espeak_SetVoiceByName("mb-fr4") == EE_OK)
        chosen = "mb-fr4";
    else if (espeak_SetVoiceByName("fr") == EE_OK)
        chosen = "fr";
    if (!chosen)
        return false;
    // Slower than eSpeak's 175 words a minute, so that a child of four
    // hears each letter's name apart; a little higher and livelier than
    // its flat default, as a grown-up speaks to a child.
    espeak_SetParameter(espeakRATE, kWordsPerMinute, 0);
    espeak_SetParameter(espeakPITCH, kPitch, 0);
    espeak_SetParameter(espeakRANGE, kPitchRange, 0);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_voiceName = chosen;
    return true;
}

void Speaker::run()
{
    const bool ready = startEngine();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_started = true;
        if (!ready)
            m_voiceName.clear();
    }
    m_wake.notify_all();
    if (!ready)
        std::fputs("grandipeti : la synthèse vocale eSpeak NG ne démarre pas, la voix se tait.\n",
                   stderr);
    for (;;) {
        std::string text;
        unsigned generation;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_pending || m_stopping; });
            if (m_stopping)
                break;
            text = std::move(m_next);
            m_pending = false;
            generation = m_generation;
        }
        if (ready && !m_silent)
            speak(text, generation);
    }
}

void Speaker::speak(const std::string& text, unsigned generation)
{
    if (!m_sinkOpen) {
        m_sinkOpen = true;
        m_silent = !m_sink->open(espeak_ng_GetSampleRate());
        if (m_silent)
            return;
    }
    m_sink->discard();
    m_speaking = generation;
    g_running = this;
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                 nullptr);
    g_running = nullptr;
    bool current;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        current = m_generation == generation;
    }
    if (current)
        m_sink->finish();
}

int Speaker::chunk(short* samples, int count)
{
    Speaker* self = g_running;
    if (!self)
        return 1;
    {
        std::lock_guard<std::mutex> lock(self->m_mutex);
        if (self->m_generation != self->m_speaking)
            return 1; // a newer phrase: stop making this one
    }
    if (samples && count > 0)
        self->m_sink->write(reinterpret_cast<const int16_t*>(samples),
                            static_cast<std::size_t>(count));
    return 0;
}

} // namespace speech
