// SPDX-License-Identifier: GPL-3.0-or-later
// The program's voice, rendered to a file instead of the sound server, for
// the tests that listen to the program and compare what they hear:
//   voice-render --text "TEXT"        the text as the voice says it
//   voice-render EVENT [ITEM]         the phrase of a speech::Event
//   voice-render --print EVENT [ITEM] the phrase's text only, on stdout
// The item of tokensWon is how many tokens are won; the row they are out of
// is the program's.
// The samples are the engine's own (speech::Speaker, eSpeak NG, the
// program's voice, pace and pitch), as raw signed 16-bit little-endian mono
// on stdout; the sample rate goes to stderr as "rate N". A phrase that says
// nothing (an event whose item names nothing) ends with status 3.
#include "frame/Tokens.h"
#include "speech/Phrases.h"
#include "speech/Voice.h"
#include "speech/engine/SampleSink.h"
#include "speech/engine/Speaker.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace {

using speech::Event;

// Every event by its enumerator's name.
const std::pair<const char*, Event> kEvents[] = {
    {"menuGreeting", Event::menuGreeting},
    {"menuAgain", Event::menuAgain},
    {"letterWindowOpened", Event::letterWindowOpened},
    {"letterToSort", Event::letterToSort},
    {"caseWindowOpened", Event::caseWindowOpened},
    {"letterToTurn", Event::letterToTurn},
    {"wordWindowOpened", Event::wordWindowOpened},
    {"wordToTurn", Event::wordToTurn},
    {"sentenceWindowOpened", Event::sentenceWindowOpened},
    {"sentenceToCorrect", Event::sentenceToCorrect},
    {"rightAnswer", Event::rightAnswer},
    {"wrongAnswer", Event::wrongAnswer},
    {"wrongTypedAnswer", Event::wrongTypedAnswer},
    {"champion", Event::champion},
    {"bigChampion", Event::bigChampion},
    {"menuExercise1", Event::menuExercise1},
    {"menuExercise2", Event::menuExercise2},
    {"menuExercise3", Event::menuExercise3},
    {"menuExercise4", Event::menuExercise4},
    {"menuHelp", Event::menuHelp},
    {"menuQuit", Event::menuQuit},
    {"answerCapital", Event::answerCapital},
    {"answerSmall", Event::answerSmall},
    {"drawButton", Event::drawButton},
    {"newWordButton", Event::newWordButton},
    {"newSentenceButton", Event::newSentenceButton},
    {"bookLettersButton", Event::bookLettersButton},
    {"grandpaLettersButton", Event::grandpaLettersButton},
    {"sommaireButton", Event::sommaireButton},
    {"checkButton", Event::checkButton},
    {"restartButton", Event::restartButton},
    {"yesButton", Event::yesButton},
    {"noButton", Event::noButton},
    {"okButton", Event::okButton},
    {"quitQuestion", Event::quitQuestion},
    {"textAgain", Event::textAgain},
    {"letterAgain", Event::letterAgain},
    {"letterWithCaseAgain", Event::letterWithCaseAgain},
    {"wordAgain", Event::wordAgain},
    {"answerAgain", Event::answerAgain},
    {"sentenceAgain", Event::sentenceAgain},
    {"wordOfSentence", Event::wordOfSentence},
    {"letterTyped", Event::letterTyped},
    {"helpRead", Event::helpRead},
    {"tokensWon", Event::tokensWon},
    {"keyboardKey", Event::keyboardKey},
};

// Keeps every sample of one phrase, and tells when it has ended.
class CollectingSink : public speech::SampleSink {
public:
    bool open(int sampleRate) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_rate = sampleRate;
        return true;
    }
    bool write(const int16_t* samples, std::size_t count,
               const std::function<bool()>& wanted) override
    {
        (void)wanted;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_samples.insert(m_samples.end(), samples, samples + count);
        return true;
    }
    void discard() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_samples.clear();
    }
    void finish(const std::function<bool()>& wanted) override
    {
        (void)wanted;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_finished = true;
        m_ended.notify_all();
    }

    // Bounded only so that a broken engine ends the tool instead of hanging it.
    bool waitFinished()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_ended.wait_for(lock, std::chrono::seconds(120), [this] { return m_finished; });
    }
    int rate()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_rate;
    }
    std::vector<int16_t> samples()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_samples;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    std::vector<int16_t> m_samples;
    int m_rate = 0;
    bool m_finished = false;
};

int usage()
{
    std::fputs("usage: voice-render [--print] --text TEXT\n"
               "       voice-render [--print] EVENT [ITEM]\n"
               "EVENT is one of:",
               stderr);
    for (const auto& entry : kEvents)
        std::fprintf(stderr, " %s", entry.first);
    std::fputs("\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    bool printOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--print") == 0)
            printOnly = true;
        else
            args << QString::fromUtf8(argv[i]);
    }
    if (args.isEmpty() || args.size() > 2)
        return usage();

    QString text;
    if (args.at(0) == QLatin1String("--text")) {
        if (args.size() != 2)
            return usage();
        text = args.at(1);
    } else {
        const QByteArray name = args.at(0).toUtf8();
        bool known = false;
        for (const auto& [eventName, event] : kEvents)
            if (name == eventName) {
                const QString item = event == speech::Event::tokensWon
                                         ? QStringLiteral("%1/%2").arg(args.value(1)).arg(kTokens)
                                         : args.value(1);
                text = speech::phrase(event, item);
                known = true;
            }
        if (!known) {
            std::fprintf(stderr, "voice-render: no event %s\n", name.constData());
            return usage();
        }
    }

    if (printOnly) {
        std::printf("%s\n", text.toUtf8().constData());
        return 0;
    }
    if (text.trimmed().isEmpty()) {
        std::fputs("voice-render: the phrase says nothing\n", stderr);
        return 3;
    }

    auto* sink = new CollectingSink;
    speech::Speaker speaker{std::unique_ptr<speech::SampleSink>(sink)};
    if (speaker.voiceName().empty()) {
        std::fputs("voice-render: eSpeak NG did not start\n", stderr);
        return 1;
    }
    speaker.say(text, speech::Weight::cutting);
    if (!sink->waitFinished()) {
        std::fputs("voice-render: the phrase never ended\n", stderr);
        return 1;
    }
    const std::vector<int16_t> samples = sink->samples();
    std::fprintf(stderr, "rate %d\n", sink->rate());
    // Samples as little-endian bytes, whatever the machine's order.
    std::vector<unsigned char> bytes(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto sample = static_cast<uint16_t>(samples[i]);
        bytes[2 * i] = static_cast<unsigned char>(sample & 0xFF);
        bytes[2 * i + 1] = static_cast<unsigned char>(sample >> 8);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
        std::fputs("voice-render: could not write the samples\n", stderr);
        return 1;
    }
    return 0;
}
