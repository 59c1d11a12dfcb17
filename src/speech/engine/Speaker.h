// SPDX-License-Identifier: GPL-3.0-or-later
// The voice with eSpeak NG behind it: phrases are synthesised and played on
// a thread of their own, so the windows never wait. A new phrase cuts off
// the one being synthesised or played; only the latest waits its turn.
#pragma once

#include "speech/Voice.h"
#include "speech/engine/SampleSink.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace speech {

class Speaker : public Voice {
public:
    explicit Speaker(std::unique_ptr<SampleSink> sink);
    ~Speaker() override;
    void say(const QString& phrase) override;

    // The French voice chosen, once the engine is ready ("mb-fr4" or "fr");
    // waits for the engine's start-up. Empty when eSpeak NG could not start.
    std::string voiceName();

    // The pace, in words a minute, and the base pitch (0 to 100).
    static constexpr int kWordsPerMinute = 130;
    static constexpr int kPitch = 60;
    static constexpr int kPitchRange = 70;

    // eSpeak NG's callback with each chunk it makes: non-zero stops it.
    static int chunk(short* samples, int count);

private:
    void run();
    bool startEngine();
    void speak(const std::string& text, unsigned generation);

    std::unique_ptr<SampleSink> m_sink;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_next;
    bool m_pending = false;
    bool m_stopping = false;
    bool m_started = false;
    std::string m_voiceName;
    unsigned m_generation = 0; // the latest phrase's number, under m_mutex
    unsigned m_speaking = 0;   // the number of the phrase being synthesised
    bool m_sinkOpen = false;
    bool m_silent = false;
    std::thread m_thread;
};

} // namespace speech
