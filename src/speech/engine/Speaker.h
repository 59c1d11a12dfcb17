// SPDX-License-Identifier: GPL-3.0-or-later
// The voice with eSpeak NG behind it: phrases are synthesised and played on
// a thread of their own, so the windows never wait. A new phrase cuts off
// the one being synthesised or played, as its weight allows (speech::Weight);
// only the latest waits its turn, and a following phrase waits for the end
// of the one being said.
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
    // Stops the phrase being said and ends the speech thread; the sink's
    // waits are bounded, so this never waits on the sound server for long.
    ~Speaker() override;
    void say(const QString& phrase, Weight weight) override;
    void stop() override;

    // The French voice chosen, once the engine is ready ("mb-fr4" or "fr");
    // waits for the engine's start-up. Empty when eSpeak NG could not start.
    std::string voiceName();

    // The phrase as eSpeak NG is given it: the words it says wrongly
    // respelled ("emme" would be said "amme", "Beurk" in English).
    static QString forEngine(const QString& phrase);

    // eSpeak NG's pace, in its words a minute (heard at about 115 words a
    // minute of the program's French: a grown-up reading to a child of four
    // to seven), and the base pitch (0 to 100).
    static constexpr int kRate = 106;
    static constexpr int kPitch = 60;
    static constexpr int kPitchRange = 70;

    // eSpeak NG's callback with each chunk it makes: non-zero stops it.
    static int chunk(short* samples, int count);

private:
    void run();
    bool startEngine();
    // Says one phrase; true when it was said to its end. A continuation
    // goes on from what is playing instead of cutting it off.
    bool speak(const std::string& text, unsigned generation, bool continuation);
    // Whether the phrase of that number is still the one wanted.
    bool wanted(unsigned generation);

    std::unique_ptr<SampleSink> m_sink;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Under m_mutex:
    std::string m_next;
    bool m_pending = false;
    std::string m_following; // said after the phrase being said
    bool m_saying = false;   // a phrase is waiting or being said
    bool m_sayingKept = false;
    bool m_stopping = false;
    bool m_started = false;
    std::string m_voiceName;
    unsigned m_generation = 0; // the latest phrase's number
    // The speech thread's own:
    unsigned m_speaking = 0; // the number of the phrase being synthesised
    bool m_written = true;   // every chunk of it reached the sink
    int m_rate = 0;
    std::thread m_thread;
};

} // namespace speech
