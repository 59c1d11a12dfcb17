// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the sentence file of exercise 4 into its table, and the file check
// made before each new sentence.
#include "support/ScreenSetFixture.h"
#include "support/SentenceRecords.h"
#include "toolkit/Toolkit.h"
#include "words/SentenceFile.h"

#include <QFile>
#include <QtTest>

// Loading has three outcomes that these tests keep apart: false for a file that cannot be opened,
// a tk::Error for one that opens but fails while being read, and true otherwise. The file check
// has two, an error or nothing.
class TestSentences : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<ScreenSetFixture>(false); }
    void cleanup() { m_fixture.reset(); }

    void loading_data();
    void loading();
    void fileCheck_data();
    void fileCheck();

private:
    std::unique_ptr<ScreenSetFixture> m_fixture;
};

using namespace testing;

namespace {
const QString kFile = QStringLiteral("adresse.adr");
// Expected when the file ends before a record is complete, even the first: an empty file gives it
// too.
const QString kPastEnd = QStringLiteral("Lecture au-delà de la fin de fichier");

// Expected records 1, 2, ... as "sentence|corrected"; every later one empty.
QStringList texts(int count, const char* prefix = "s")
{
    QStringList list;
    // %2 stands twice in the pattern and one arg() fills both places, so i = 2 gives "s2|C2". The
    // prefix changes the first half only.
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("%1%2|C%2").arg(QLatin1String(prefix)).arg(i);
    return list;
}
QStringList tableTexts(const SentenceTable& table)
{
    // Records count from 1. Empty ones at the end are dropped so that the expected lists stay
    // short, while an empty one before a filled one stays as "|".
    QStringList list;
    for (int n = 1; n <= SentenceTable::kRecords; ++n)
        list << table.record(n).sentence + QLatin1Char('|') + table.record(n).corrected;
    while (!list.isEmpty() && list.last() == QLatin1String("|"))
        list.removeLast();
    return list;
}
} // namespace

void TestSentences::loading_data()
{
    // Shows what a second load leaves of the first, as both go into the same table.
    QTest::addColumn<QByteArray>("earlier"); // a file loaded before, when not empty
    QTest::addColumn<QString>("shape"); // "file", "missing", "directory", "dangling", "unreadable"
    QTest::addColumn<QByteArray>("file");
    // True also where an error is expected, since such a file did open.
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("table");

    const QByteArray none;
    const QString ok;
    QTest::newRow("0 bytes") << none << "file" << QByteArray() << true << kPastEnd << QStringList();
    QTest::newRow("81 bytes") << none << "file" << numberedSentences(1).left(81) << true << kPastEnd
                              << QStringList();
    // A record is two fields of 41 bytes, each a length byte and 40 characters. The row above is
    // one byte short of that.
    QTest::newRow("82 bytes") << none << "file" << numberedSentences(1) << true << ok << texts(1);
    QTest::newRow("3 x 82 bytes") << none << "file" << numberedSentences(3) << true << ok
                                  << texts(3);
    // 174 is 2 x 82 + 10: two records are stored before the third breaks off, and they stay in the
    // table.
    QTest::newRow("164 + 10 bytes")
        << none << "file" << numberedSentences(3).left(174) << true << kPastEnd << texts(2);
    QTest::newRow("100 records") << none << "file" << numberedSentences(100) << true << ok
                                 << texts(100);
    // Reading stops once the table is full. What follows record 100 is neither stored nor an
    // error, not even the broken remainder in the next row.
    QTest::newRow("101 records") << none << "file" << numberedSentences(101) << true << ok
                                 << texts(100);
    QTest::newRow("100 records and a remainder")
        << none << "file" << numberedSentences(100) + "xyz" << true << ok << texts(100);
    // The length byte decides, not the characters behind it.
    QTest::newRow("length byte 0")
        << none << "file" << sentenceField(0, "hidden") + sentenceField(0, "HIDDEN") << true << ok
        << QStringList();
    QTest::newRow("length byte 40")
        << none << "file" << sentenceRecord(QByteArray(40, 'a'), QByteArray(40, 'A')) << true << ok
        << QStringList{QString(40, 'a') + '|' + QString(40, 'A')};
    // Three characters of "le chat" are "le " with its blank, two of "Le chat" are "Le".
    QTest::newRow("length shorter than the field")
        << none << "file" << sentenceField(3, "le chat") + sentenceField(2, "Le chat") << true << ok
        << QStringList{"le |Le"};
    // Only 40 characters exist, and the second field is still read from its own start.
    QTest::newRow("length byte 200 cut to its field")
        << none << "file" << sentenceField(200, QByteArray(40, 'a')) + sentenceField(1, "B") << true
        << ok << QStringList{QString(40, 'a') + "|B"};
    // The bytes 80 and 9C are where Windows-1252 differs from Latin-1, so a plain Latin-1 reading
    // would fail here.
    QTest::newRow("Windows-1252") << none << "file"
                                  << sentenceRecord("\xe9t\xe9 \x80", "\xc9t\xe9 \x9c") << true
                                  << ok << QStringList{QStringLiteral("été €|Été œ")};
    // The lengths are given because a literal would otherwise end at its first NUL; the expected
    // text has five characters: a, NUL, b, the bar and NUL.
    QTest::newRow("NUL bytes are characters")
        << none << "file" << sentenceRecord(QByteArray("a\0b", 3), QByteArray("\0", 1)) << true
        << ok << QStringList{QString::fromUtf16(u"a\0b|\0", 5)};
    // Loading overwrites the records it reads and does not clear the others.
    QTest::newRow("shorter file after a longer one")
        << numberedSentences(3, "old") << "file" << numberedSentences(1) << true << ok
        << QStringList{"s1|C1", "old2|C2", "old3|C3"};
    // 100 is 82 + 18: record 1 is replaced, and the broken second record leaves the old one
    // untouched.
    QTest::newRow("short file after a longer one")
        << numberedSentences(3, "old") << "file" << numberedSentences(2).left(100) << true
        << kPastEnd << QStringList{"s1|C1", "old2|C2", "old3|C3"};
    QTest::newRow("missing") << none << "missing" << none << false << ok << QStringList();
    // A file that cannot be opened empties record 1 alone.
    QTest::newRow("missing after a file") << numberedSentences(3, "old") << "missing" << none
                                          << false << ok << QStringList{"|", "old2|C2", "old3|C3"};
    QTest::newRow("a directory") << numberedSentences(2, "old") << "directory" << none << false
                                 << ok << QStringList{"|", "old2|C2"};
    QTest::newRow("a dangling link") << numberedSentences(2, "old") << "dangling" << none << false
                                     << ok << QStringList{"|", "old2|C2"};
    // Opens, but reading at its start fails with the system's input/output
    // error (EIO, 5).
    QTest::newRow("a file the system cannot read")
        << numberedSentences(2, "old") << "unreadable" << none << true << "Erreur E/S 5"
        << QStringList{"old1|C1", "old2|C2"};
}

void TestSentences::loading()
{
    QFETCH(QByteArray, earlier);
    QFETCH(QString, shape);
    QFETCH(QByteArray, file);
    QFETCH(bool, opened);
    QFETCH(QString, error);
    QFETCH(QStringList, table);

    SentenceTable sentences;
    if (!earlier.isEmpty()) {
        // Loaded and then removed, so that the name is free for the directory, link or file of the
        // row.
        m_fixture->writeFile(kFile, earlier);
        QVERIFY(sentences.load(kFile));
        QVERIFY(QFile::remove(kFile));
    }
    // "missing" matches no branch and creates nothing. The unreadable file is a link to the
    // process's own memory, which opens but cannot be read at address 0.
    if (shape == QLatin1String("file"))
        m_fixture->writeFile(kFile, file);
    else if (shape == QLatin1String("directory"))
        QVERIFY(QDir(m_fixture->path()).mkdir(kFile));
    else if (shape == QLatin1String("dangling"))
        QVERIFY(QFile::link(m_fixture->filePath(QStringLiteral("nowhere")), kFile));
    else if (shape == QLatin1String("unreadable"))
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), kFile));

    QString reported;
    // Starts as the opposite of what is expected, so that only the call or the error can make the
    // comparison pass.
    bool result = !opened;
    try {
        result = sentences.load(kFile);
    } catch (const tk::Error& e) {
        reported = e.message();
        // An error counts as opened, which tells it from a plain false.
        result = true;
    }
    QCOMPARE(result, opened);
    QCOMPARE(reported, error);
    // Compared after an error as well, to pin down what a broken load leaves behind.
    QCOMPARE(tableTexts(sentences), table);
}

// The check is about a file being there, not about its content: the empty file passes here
// although loading it fails.
void TestSentences::fileCheck_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("error");

    QTest::newRow("missing") << "missing"
                             << "Erreur E/S 103";
    QTest::newRow("a directory") << "directory"
                                 << "Erreur E/S 103";
    QTest::newRow("a dangling link") << "dangling"
                                     << "Erreur E/S 103";
    QTest::newRow("empty but there") << "empty"
                                     << "";
    QTest::newRow("a sentence file") << "file"
                                     << "";
}

void TestSentences::fileCheck()
{
    QFETCH(QString, shape);
    QFETCH(QString, error);

    if (shape == QLatin1String("empty"))
        m_fixture->writeFile(kFile, {});
    else if (shape == QLatin1String("file"))
        m_fixture->writeFile(kFile, numberedSentences(2));
    else if (shape == QLatin1String("directory"))
        QVERIFY(QDir(m_fixture->path()).mkdir(kFile));
    else if (shape == QLatin1String("dangling"))
        QVERIFY(QFile::link(m_fixture->filePath(QStringLiteral("nowhere")), kFile));

    // Stays empty if nothing is thrown, which is the only sign of success this call gives.
    QString reported;
    try {
        checkSentenceFile(kFile);
    } catch (const tk::Error& e) {
        reported = e.message();
    }
    QCOMPARE(reported, error);
}

// Supplies main() and runs the slots in the order declared.
QTEST_MAIN(TestSentences)
#include "tst_sentences.moc"
