// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/engine/Speaker.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <QStringList>
#include <array>
#include <cstdio>
#include <sys/stat.h>
#include <utility>

namespace speech {

namespace {
// eSpeak NG keeps one synthesiser per process, and calls back without a
// way to tell whose phrase it is making: the speaker running it is here.
Speaker* g_running = nullptr;

// Chunks of 20 ms: the first reaches the sound server as soon as it is
// made, and a newer phrase is looked for after each.
constexpr int kChunkMilliseconds = 20;

// Words eSpeak NG's French says wrongly, as it says them right: letter names
// it reads as words ("emme" as "amme", closed "é" in "effe" and "esse"), and
// "Beurk", "eth" and "thorn", which it takes for English.
const std::array<std::pair<const char*, const char*>, 6> kRespelled{{
    {"emme", "èmme"},
    {"effe", "èffe"},
    {"esse", "èsse"},
    {"Beurk", "Beurque"},
    {"eth", "ète"},
    {"thorn", "torne"},
}};

bool mbrolaFrenchInstalled()
{
    struct stat info;
    return stat("/usr/share/mbrola/fr4/fr4", &info) == 0 ||
           stat("/usr/share/mbrola/fr4", &info) == 0;
}
} // namespace

QString Speaker::forEngine(const QString& phrase)
{
    QString out;
    out.reserve(phrase.size());
    qsizetype i = 0;
    while (i < phrase.size()) {
        if (!phrase.at(i).isLetter()) {
            out += phrase.at(i++);
            continue;
        }
        qsizetype end = i;
        while (end < phrase.size() && phrase.at(end).isLetter())
            ++end;
        const QString word = phrase.mid(i, end - i);
        QString said = word;
        for (const auto& [written, respelled] : kRespelled)
            if (word == QLatin1String(written))
                said = QString::fromUtf8(respelled);
        out += said;
        i = end;
    }
    return out;
}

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

void Speaker::say(const QString& phrase, Weight weight)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (weight == Weight::following && m_saying) {
            m_following = forEngine(phrase).toStdString();
            return;
        }
        // What the pointer rests on never cuts off a result.
        if (weight == Weight::passing && m_sayingKept)
            return;
        m_next = forEngine(phrase).toStdString();
        m_pending = true;
        m_following.clear();
        m_saying = true;
        m_sayingKept = weight == Weight::kept;
        ++m_generation;
    }
    m_wake.notify_all();
}

void Speaker::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_next.clear();
        m_pending = true; // said as nothing: what plays is dropped
        m_following.clear();
        m_saying = false;
        m_sayingKept = false;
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

bool Speaker::wanted(unsigned generation)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_generation == generation && !m_stopping;
}

bool Speaker::startEngine()
{
    // eSpeak NG starts once a process and is never stopped: terminated and
    // started again, it waits forever for its own threads. The program has
    // one speaker for its whole life; tests make several, one after another.
    static const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kChunkMilliseconds, nullptr,
                                              espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0)
        return false;
    m_rate = rate;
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
    // A little higher and livelier than eSpeak's flat default, as a grown-up
    // speaks to a child.
    espeak_SetParameter(espeakRATE, kRate, 0);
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
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_pending || m_stopping; });
        if (m_stopping)
            break;
        std::string text = std::move(m_next);
        m_pending = false;
        const unsigned generation = m_generation;
        bool continuation = false;
        for (;;) {
            lock.unlock();
            const bool whole = ready && speak(text, generation, continuation);
            lock.lock();
            if (!whole || m_generation != generation || m_following.empty())
                break;
            text = std::move(m_following);
            m_following.clear();
            continuation = true;
        }
        if (m_generation == generation) {
            m_saying = false;
            m_sayingKept = false;
        }
    }
}

bool Speaker::speak(const std::string& text, unsigned generation, bool continuation)
{
    if (!m_sink->open(m_rate))
        return false;
    if (!continuation)
        m_sink->discard();
    if (text.empty())
        return true;
    m_speaking = generation;
    m_written = true;
    g_running = this;
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                 nullptr);
    g_running = nullptr;
    if (!m_written || !wanted(generation))
        return false;
    // A following phrase goes on at once, as one phrase would; the end of
    // the last one is waited for.
    bool followed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        followed = !m_following.empty();
    }
    if (!followed)
        m_sink->finish([this, generation] { return wanted(generation); });
    return wanted(generation);
}

int Speaker::chunk(short* samples, int count)
{
    Speaker* self = g_running;
    if (!self)
        return 1;
    const unsigned generation = self->m_speaking;
    if (!self->wanted(generation))
        return 1; // a newer phrase: stop making this one
    if (samples && count > 0 &&
        !self->m_sink->write(reinterpret_cast<const int16_t*>(samples),
                             static_cast<std::size_t>(count),
                             [self, generation] { return self->wanted(generation); })) {
        self->m_written = false;
        return 1;
    }
    return 0;
}

} // namespace speech
