// SPDX-License-Identifier: GPL-3.0-or-later
// The voice's engine, eSpeak NG, with sinks of the test's own in place of
// the sound server: how a new phrase meets the one being said, the cut-off
// heard on a sink that plays in real time as a sound card does, the letter
// names and the phrases as eSpeak NG pronounces them, and the pace.
#include "format/Text.h"
#include "speech/Phrases.h"
#include "speech/engine/Speaker.h"

#include <espeak-ng/speak_lib.h>

#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

// Records the chunks of each phrase (a phrase begins at each discard). The
// first chunk of the first phrase waits until the test lets it go, so that
// phrases can be said while it is being made, whatever the machine's speed.
class RecordingSink : public speech::SampleSink {
public:
    struct Phrase {
        int chunks = 0;
        std::vector<int16_t> samples;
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
        m_changed.notify_all();
    }
    bool write(const int16_t* samples, std::size_t count, const std::function<bool()>&) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        Phrase& phrase = m_phrases.back();
        ++phrase.chunks;
        phrase.samples.insert(phrase.samples.end(), samples, samples + count);
        if (m_holdFirst && m_phrases.size() == 1 && phrase.chunks == 1) {
            m_firstChunkIn = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_released; });
        }
        return true;
    }
    void finish(const std::function<bool()>&) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_phrases.back().finished = true;
        ++m_finishedCount;
        m_changed.notify_all();
    }

    void holdFirstChunk() { m_holdFirst = true; }
    int finishedCount()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_finishedCount;
    }
    // The waits are bounded only so that a broken engine fails the test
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
    bool waitFinished(int count = 1)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(60),
                                  [this, count] { return m_finishedCount >= count; });
    }
    std::vector<Phrase> phrases()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_phrases;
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
    bool m_holdFirst = false;
    bool m_firstChunkIn = false;
    bool m_released = false;
    int m_finishedCount = 0;
    int m_rate = 0;
};

// Takes samples as a sound card does: it plays them in real time from a
// buffer of 60 ms, and a write waits while the buffer is full. It notes
// when each phrase's first sample is played and when the last one is.
class RealTimeSink : public speech::SampleSink {
public:
    bool open(int rate) override
    {
        m_rate = rate;
        return true;
    }
    void discard() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        playToNow();
        m_queued = 0;
        m_newPhrase = true;
    }
    bool write(const int16_t*, std::size_t count, const std::function<bool()>& wanted) override
    {
        const double buffer = 0.060 * m_rate;
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                playToNow();
                if (m_queued + double(count) <= buffer || m_queued == 0) {
                    if (m_newPhrase)
                        m_starts.push_back(Clock::now() + seconds(m_queued));
                    m_newPhrase = false;
                    m_queued += double(count);
                    m_lastHeard = Clock::now() + seconds(m_queued);
                    return true;
                }
            }
            if (!wanted())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // When the phrases began to be heard, and when the last sample was.
    std::vector<Clock::time_point> starts()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_starts;
    }
    Clock::time_point lastHeard()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lastHeard;
    }

private:
    Clock::duration seconds(double samples) const
    {
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(samples / m_rate));
    }
    void playToNow()
    {
        const Clock::time_point now = Clock::now();
        const double played = std::chrono::duration<double>(now - m_played).count() * m_rate;
        m_queued = std::max(0.0, m_queued - played);
        m_played = now;
        if (m_queued == 0 && m_lastHeard > now)
            m_lastHeard = now;
    }

    std::mutex m_mutex;
    int m_rate = 22050;
    double m_queued = 0;
    Clock::time_point m_played = Clock::now();
    Clock::time_point m_lastHeard;
    bool m_newPhrase = false;
    std::vector<Clock::time_point> m_starts;
};

const QString kLong = QStringLiteral(
    "Choisis une lettre au hasard, puis dis si c'est une majuscule ou une minuscule. "
    "Choisis une lettre au hasard, puis dis si c'est une majuscule ou une minuscule.");

// eSpeak NG's phonemes for a text, as IPA without stress marks, lengths or
// spaces; "(en)" and the like where it switches language.
QString phonemes(const QString& text)
{
    // A phrase cut off in the middle leaves its rest in eSpeak NG's reader,
    // which the next reading begins with (a new phrase said does not): a
    // reading of nothing first empties it.
    const void* nothing = ".";
    espeak_TextToPhonemes(&nothing, espeakCHARS_UTF8, 0x02);
    const QByteArray utf8 = speech::Speaker::forEngine(text).toUtf8();
    const void* at = utf8.constData();
    QString out;
    while (at)
        if (const char* part = espeak_TextToPhonemes(&at, espeakCHARS_UTF8, 0x02))
            out += QString::fromUtf8(part);
    for (const char16_t mark : {u'ˈ', u'ˌ', u'ː', u' ', u'\n'})
        out.remove(QChar(mark));
    return out;
}

// Every event's phrase, with items such as the windows give.
QStringList everyPhrase()
{
    using speech::Event;
    QStringList phrases;
    for (int e = 0; e <= int(Event::tokensWon); ++e) {
        const auto event = Event(e);
        QStringList items{QString()};
        switch (event) {
        case Event::letterToSort:
        case Event::letterToTurn:
        case Event::letterAgain:
        case Event::letterWithCaseAgain:
            items = {QStringLiteral("b"), QStringLiteral("M")};
            break;
        case Event::wordToTurn:
        case Event::wordAgain:
            items = {QStringLiteral("maison"), QStringLiteral("FEU")};
            break;
        case Event::answerAgain:
            items = {QStringLiteral("Q"), QStringLiteral("GANT"),
                     QStringLiteral("Paul mange une pomme.")};
            break;
        case Event::sentenceToCorrect:
        case Event::sentenceAgain:
            items = {QStringLiteral("le chat de paul dort dans la cuisine.")};
            break;
        case Event::wordOfSentence:
            items = {QStringLiteral("Paris")};
            break;
        case Event::letterTyped:
            items = {QStringLiteral("s"), QString(QChar(8)), QStringLiteral(" ")};
            break;
        case Event::textAgain:
            items = {QStringLiteral("Beurkkk...."), QStringLiteral("Bravo...Bonne réponse !")};
            break;
        case Event::tokensWon:
            items = {QStringLiteral("1/8"), QStringLiteral("5/8")};
            break;
        default:
            break;
        }
        for (const QString& item : items) {
            const QString said = speech::phrase(event, item);
            if (!said.isEmpty())
                phrases << said;
        }
    }
    return phrases;
}

// Samples past a quiet threshold, first to last: what is heard of a phrase.
std::size_t audibleSamples(const std::vector<int16_t>& samples)
{
    const auto loud = [](int16_t s) { return s > 300 || s < -300; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
    if (first == samples.end())
        return 0;
    return std::size_t(std::distance(first, last.base()));
}
} // namespace

class VoiceTest : public QObject {
    Q_OBJECT
private slots:
    void frenchVoice();
    void newPhraseCutsOff_data();
    void newPhraseCutsOff();
    void weights_data();
    void weights();
    void cutOffHeardWithinATenth();
    void letterNamesAsEspeakSaysThem_data();
    void letterNamesAsEspeakSaysThem();
    void everyLetterHasItsName();
    void everyPhraseInFrench();
    void pace();
};

void VoiceTest::frenchVoice()
{
    auto* sink = new RecordingSink;
    speech::Speaker speaker{std::unique_ptr<speech::SampleSink>(sink)};
    const std::string name = speaker.voiceName();
    QVERIFY2(name == "fr" || name == "mb-fr4", name.c_str());
    speaker.say(QStringLiteral("bé"), speech::Weight::cutting);
    QVERIFY(sink->waitFinished());
    QVERIFY(sink->rate() > 0);
    QVERIFY(audibleSamples(sink->phrases().back().samples) > 0);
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
    sink->holdFirstChunk();
    speech::Speaker speaker{std::unique_ptr<speech::SampleSink>(sink)};
    speaker.say(kLong, speech::Weight::cutting);
    QVERIFY(sink->waitFirstChunk());
    for (const QString& phrase : saidMeanwhile)
        speaker.say(phrase, speech::Weight::cutting);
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

void VoiceTest::weights_data()
{
    using speech::Weight;
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // Whether the second cuts the first off, and whether it is said.
    QTest::addColumn<bool>("cuts");
    QTest::addColumn<bool>("said");

    QTest::newRow("pointer over the praise: dropped")
        << int(Weight::kept) << int(Weight::passing) << false << false;
    QTest::newRow("a click over the praise: cuts")
        << int(Weight::kept) << int(Weight::cutting) << true << true;
    QTest::newRow("a result over a result: cuts")
        << int(Weight::kept) << int(Weight::kept) << true << true;
    QTest::newRow("pointer over an instruction: cuts")
        << int(Weight::cutting) << int(Weight::passing) << true << true;
    QTest::newRow("the score after the praise: follows")
        << int(Weight::kept) << int(Weight::following) << false << true;
}

void VoiceTest::weights()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, cuts);
    QFETCH(bool, said);
    // The long phrase alone, for its length.
    std::size_t longAlone = 0;
    {
        auto* alone = new RecordingSink;
        speech::Speaker speaker{std::unique_ptr<speech::SampleSink>(alone)};
        speaker.say(kLong, speech::Weight::cutting);
        QVERIFY(alone->waitFinished());
        longAlone = alone->phrases().back().samples.size();
    }

    auto* sink = new RecordingSink;
    sink->holdFirstChunk();
    speech::Speaker speaker{std::unique_ptr<speech::SampleSink>(sink)};
    speaker.say(kLong, speech::Weight(first));
    QVERIFY(sink->waitFirstChunk());
    speaker.say(QStringLiteral("Aide"), speech::Weight(second));
    sink->release();
    QVERIFY(sink->waitFinished());
    // Time for a phrase that should not come to be made.
    QTest::qWait(300);

    // Each phrase ends once, the last one said; a following phrase goes on
    // from the one it follows, with no discard and no end between them.
    const std::vector<RecordingSink::Phrase> phrases = sink->phrases();
    QCOMPARE(sink->finishedCount(), 1);
    if (cuts) {
        QCOMPARE(phrases.size(), std::size_t(2));
        QCOMPARE(phrases[0].chunks, 1);
        QVERIFY(phrases[1].finished);
    } else {
        QCOMPARE(phrases.size(), std::size_t(1));
        QVERIFY(phrases[0].finished);
        // "Aide" is some 8,000 samples more.
        QCOMPARE(phrases[0].samples.size() > longAlone + 4000, said);
    }
}

void VoiceTest::cutOffHeardWithinATenth()
{
    // A phrase 0.3 s into an old one: the old is heard no more, and the new
    // is heard, within 100 ms, on a sink that plays as a sound card does.
    auto* sink = new RealTimeSink;
    speech::Speaker speaker{std::unique_ptr<speech::SampleSink>(sink)};
    speaker.voiceName();
    speaker.say(kLong, speech::Weight::cutting);
    QTRY_COMPARE_WITH_TIMEOUT(sink->starts().size(), std::size_t(1), 10000);
    std::this_thread::sleep_until(sink->starts().front() + std::chrono::milliseconds(300));
    const Clock::time_point said = Clock::now();
    speaker.say(QStringLiteral("Aide"), speech::Weight::cutting);
    QTRY_COMPARE_WITH_TIMEOUT(sink->starts().size(), std::size_t(2), 10000);
    const auto late =
        std::chrono::duration_cast<std::chrono::milliseconds>(sink->starts()[1] - said);
    qInfo("the new phrase heard %lld ms after it was said", static_cast<long long>(late.count()));
    QVERIFY2(late.count() <= 100, qPrintable(QString::number(late.count())));

    // And a stop silences what is said as quickly.
    speaker.say(kLong, speech::Weight::cutting);
    QTRY_COMPARE_WITH_TIMEOUT(sink->starts().size(), std::size_t(3), 10000);
    std::this_thread::sleep_until(sink->starts()[2] + std::chrono::milliseconds(300));
    const Clock::time_point stopped = Clock::now();
    speaker.stop();
    QTest::qWait(300);
    const auto tail =
        std::chrono::duration_cast<std::chrono::milliseconds>(sink->lastHeard() - stopped);
    QVERIFY2(tail.count() <= 100, qPrintable(QString::number(tail.count())));
}

void VoiceTest::letterNamesAsEspeakSaysThem_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("heard");
    // The names a French child learns, in eSpeak NG's phonemes.
    const QStringList heard{"a",  "be", "se", "de", "ə",      "ɛf",  "ʒe",    "aʃ", "i",
                            "ʒi", "ka", "ɛl", "ɛm", "ɛn",     "o",   "pe",    "ky", "ɛʁ",
                            "ɛs", "te", "y",  "ve", "dublve", "iks", "iɡʁɛk", "zɛd"};
    for (int i = 0; i < 26; ++i) {
        QTest::addRow("%c", 'A' + i) << QString(QChar(u'A' + i)) << heard[i];
        QTest::addRow("%c", 'a' + i) << QString(QChar(u'a' + i)) << heard[i];
    }
}

void VoiceTest::letterNamesAsEspeakSaysThem()
{
    QFETCH(QString, letter);
    QFETCH(QString, heard);
    speech::Speaker speaker{std::make_unique<RecordingSink>()};
    speaker.voiceName();
    QCOMPARE(phonemes(speech::letterName(letter.at(0), speech::Case::unsaid)), heard);
}

void VoiceTest::everyLetterHasItsName()
{
    // Every letter the program's files can hold (Windows-1252) has a name,
    // said in French; a letter with a mark is heard as its plain letter
    // first ("e accent aigu"), and its case is said.
    speech::Speaker speaker{std::make_unique<RecordingSink>()};
    speaker.voiceName();
    int letters = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const QChar c = fmt::fromCp1252(static_cast<unsigned char>(byte));
        if (!c.isLetter())
            continue;
        ++letters;
        const QString name = speech::letterName(c, speech::Case::unsaid);
        const QString heard = phonemes(name);
        QVERIFY2(c.unicode() < 0x80 || name != QString(c), qPrintable(QString(c)));
        QVERIFY2(!heard.contains(QLatin1Char('(')), qPrintable(name + QLatin1String(": ") + heard));
        if (c.decompositionTag() == QChar::Canonical) {
            const QChar plain = c.decomposition().at(0);
            const QString plainHeard = phonemes(speech::letterName(plain, speech::Case::unsaid));
            QVERIFY2(heard.startsWith(plainHeard), qPrintable(name + QLatin1String(": ") + heard));
        }
        if (c.isUpper())
            QVERIFY2(
                speech::letterName(c, speech::Case::said).endsWith(QLatin1String(" majuscule")),
                qPrintable(QString(c)));
    }
    QVERIFY(letters > 52);
}

void VoiceTest::everyPhraseInFrench()
{
    // eSpeak NG switches to another language for a word it takes for
    // foreign ("Beurk" was English): no phrase of the table has one.
    speech::Speaker speaker{std::make_unique<RecordingSink>()};
    speaker.voiceName();
    for (const QString& said : everyPhrase())
        QVERIFY2(!phonemes(said).contains(QLatin1Char('(')),
                 qPrintable(said + QLatin1String(": ") + phonemes(said)));
}

void VoiceTest::pace()
{
    // Words a minute over every phrase of the table, from each phrase's
    // first audible sample to its last: 110 to 120, the pace advised for
    // reading to young children. A letter's name counts as a word.
    auto* sink = new RecordingSink;
    speech::Speaker speaker{std::unique_ptr<speech::SampleSink>(sink)};
    speaker.voiceName();
    const QStringList phrases = everyPhrase();
    double words = 0;
    double seconds = 0;
    int said = 0;
    for (const QString& phrase : phrases) {
        speaker.say(phrase, speech::Weight::cutting);
        QVERIFY(sink->waitFinished(++said));
        for (const QString& word : phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetterOrNumber(); }))
                ++words;
        seconds += double(audibleSamples(sink->phrases().back().samples)) / sink->rate();
    }
    const double pace = words / seconds * 60;
    qInfo("%.0f words in %.1f s: %.1f words a minute", words, seconds, pace);
    QVERIFY2(pace >= 110 && pace <= 120, qPrintable(QString::number(pace)));
}

QTEST_GUILESS_MAIN(VoiceTest)
#include "tst_voice.moc"
