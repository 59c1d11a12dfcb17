// SPDX-License-Identifier: GPL-3.0-or-later
// The voice's engine, eSpeak NG, with a recording sink in place of the sound
// server: a new phrase cuts off the one being made, and of the phrases said
// meanwhile only the latest is spoken.
#include "speech/engine/Speaker.h"

#include <QtTest>

#include <condition_variable>
#include <mutex>

namespace {
// Records the chunks of each phrase. The first chunk of the first phrase
// waits until the test lets it go, so that phrases can be said while it is
// being made, whatever the machine's speed.
class RecordingSink : public speech::SampleSink {
public:
    struct Phrase {
        int chunks = 0;
        std::size_t samples = 0;
        bool finished = false;
    };

    bool open(int rate) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_rate = rate;
        return true;
    }
    void discard() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_phrases.push_back(Phrase());
    }
    void write(const int16_t* samples, std::size_t count) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        Phrase& phrase = m_phrases.back();
        ++phrase.chunks;
        phrase.samples += count;
        for (std::size_t i = 0; i < count; ++i)
            m_audible = m_audible || samples[i] != 0;
        if (m_phrases.size() == 1 && phrase.chunks == 1) {
            m_firstChunkIn = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_released; });
        }
    }
    void finish() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_phrases.back().finished = true;
        m_changed.notify_all();
    }

    // Both waits are bounded only so that a broken engine fails the test
    // instead of hanging it.
    bool waitFirstChunk()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(60),
                                  [this] { return m_firstChunkIn; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    bool waitFinished()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(60), [this] {
            return !m_phrases.empty() && m_phrases.back().finished;
        });
    }
    std::vector<Phrase> phrases()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_phrases;
    }
    bool audible()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_audible;
    }
    int rate()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_rate;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Phrase> m_phrases;
    bool m_firstChunkIn = false;
    bool m_released = false;
    bool m_audible = false;
    int m_rate = 0;
};

const QString kLong = QStringLiteral(
    "Choisis une lettre au hasard, puis dis si c'est une majuscule ou une minuscule. "
    "Choisis une lettre au hasard, puis dis si c'est une majuscule ou une minuscule.");
} // namespace

class VoiceTest : public QObject {
    Q_OBJECT
private slots:
    void frenchVoice();
    void newPhraseCutsOff_data();
    void newPhraseCutsOff();
};

void VoiceTest::frenchVoice()
{
    auto* sink = new RecordingSink;
    speech::Speaker speaker{std::unique_ptr<speech::SampleSink>(sink)};
    const std::string name = speaker.voiceName();
    QVERIFY2(name == "fr" || name == "mb-fr4", name.c_str());
    speaker.say(QStringLiteral("bé"));
    sink->release();
    QVERIFY(sink->waitFinished());
    QVERIFY(sink->rate() > 0);
    QVERIFY(sink->audible());
}

void VoiceTest::newPhraseCutsOff_data()
{
    QTest::addColumn<QStringList>("saidMeanwhile");
    QTest::newRow("one") << QStringList{"Aide"};
    QTest::newRow("clicked fast") << QStringList{"Quitter", "Aide", "bé", "zède"};
}

void VoiceTest::newPhraseCutsOff()
{
    QFETCH(QStringList, saidMeanwhile);
    auto* sink = new RecordingSink;
    speech::Speaker speaker{std::unique_ptr<speech::SampleSink>(sink)};
    speaker.say(kLong);
    QVERIFY(sink->waitFirstChunk());
    for (const QString& phrase : saidMeanwhile)
        speaker.say(phrase);
    sink->release();
    QVERIFY(sink->waitFinished());

    // The long phrase stopped after its first chunk, unfinished; of those
    // said meanwhile only the latest was made, whole.
    const std::vector<RecordingSink::Phrase> phrases = sink->phrases();
    QCOMPARE(phrases.size(), std::size_t(2));
    QCOMPARE(phrases[0].chunks, 1);
    QVERIFY(!phrases[0].finished);
    QVERIFY(phrases[1].chunks > 0);
    QVERIFY(phrases[1].finished);
}

QTEST_GUILESS_MAIN(VoiceTest)
#include "tst_voice.moc"
