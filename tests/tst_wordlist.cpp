// SPDX-License-Identifier: GPL-3.0-or-later
// Reading exercise 3's word list: line numbering, line breaks, the cut to
// the word box's six characters, and files that cannot be read.
#include "support/ScreenSetFixture.h"
#include "toolkit/Toolkit.h"
#include "words/WordList.h"

#include <QFile>
#include <QtTest>

// Writes byte sequences to a file, has WordList read one line back by its number, and compares the
// text, so the rows spell out the numbering: it starts at 0, empty lines count, and a number past
// the end gives an empty string. A second table puts something that cannot be read under the
// list's name and expects a tk::Error with one fixed message. The data functions supply the rows,
// and a fixture held by the class is made anew around each of them.
class TestWordList : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each data row, not once per table, so each row starts
    // with its own fixture.
    void init() { m_fixture = std::make_unique<ScreenSetFixture>(false); }
    void cleanup() { m_fixture.reset(); }

    void lineOfTheList_data();
    void lineOfTheList();
    void unreadableList_data();
    void unreadableList();

private:
    std::unique_ptr<ScreenSetFixture> m_fixture;
};

namespace {
const QString kList = QStringLiteral("Mot.txt");

// Lines count from 0 like the list's own numbering: numberedLines(3, "\n") gives "w0\nw1\nw2\n",
// so line n reads "wn".
QByteArray numberedLines(int count, const char* lineBreak)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "w" + QByteArray::number(i) + lineBreak;
    return bytes;
}
} // namespace

void TestWordList::lineOfTheList_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("word");

    QTest::newRow("LF") << QByteArray("chat\nchien\nlapin\n") << 1 << "chien";
    QTest::newRow("CR LF") << QByteArray("chat\r\nchien\r\nlapin\r\n") << 2 << "lapin";
    QTest::newRow("CR alone") << QByteArray("chat\rchien\rlapin\r") << 1 << "chien";
    QTest::newRow("mixed breaks") << QByteArray("a\r\nb\rc\nd") << 3 << "d";
    QTest::newRow("CR LF is one break") << QByteArray("a\r\n\r\nb") << 2 << "b";
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << 2 << "b";
    QTest::newRow("empty line counts") << QByteArray("a\n\nb\n") << 1 << "";
    QTest::newRow("after the empty line") << QByteArray("a\n\nb\n") << 2 << "b";
    QTest::newRow("last line without break") << QByteArray("chat\nloup") << 1 << "loup";
    QTest::newRow("first line") << QByteArray("CHAT\nloup\n") << 0 << "CHAT";
    QTest::newRow("spaces kept") << QByteArray(" cat \n") << 0 << " cat ";
    QTest::newRow("six characters kept") << QByteArray("maison\n") << 0 << "maison";
    QTest::newRow("seventh character cut") << QByteArray("elephant\n") << 0 << "elepha";
    QTest::newRow("accented letters")
        << QByteArray("\xe9t\xe9\n\xc9T\xc9\n") << 1 << QStringLiteral("ÉTÉ");
    // In Latin-1 these four bytes would be control characters; the expected signs exist only in
    // the Windows-1252 reading.
    QTest::newRow("0x80 to 0x9F") << QByteArray("\x80\x93\x8c\x9f\n") << 0
                                  << QStringLiteral("€“ŒŸ");
    // The explicit length 9 is needed: without it the array would end at the first NUL, after "a".
    QTest::newRow("NUL bytes are characters")
        << QByteArray("a\0b\nc\0\0d\n", 9) << 1 << QString::fromUtf16(u"c\0\0d", 4);
    QTest::newRow("empty file") << QByteArray() << 0 << "";
    QTest::newRow("past the end") << QByteArray("chat\n") << 150 << "";
    QTest::newRow("just past the end") << QByteArray("chat\nloup\n") << 2 << "";
    QTest::newRow("line 150 of 151") << numberedLines(151, "\r\n") << 150 << "w150";
    // The lines run from w0 to w149, so number 150 is the first one past the end.
    QTest::newRow("line 150 of 150") << numberedLines(150, "\n") << 150 << "";
    QTest::newRow("CR LF across a 64 KiB block") << QByteArray(65535, 'x') + "\r\nmot\n"
                                                 << 1 << "mot";
    QTest::newRow("long line counted whole") << QByteArray(8 * 1024 * 1024, 'y') + "\nmot\n"
                                             << 1 << "mot";
    QTest::newRow("long line cut") << QByteArray(8 * 1024 * 1024, 'y') + "\nmot\n" << 0 << "yyyyyy";
    QTest::newRow("CR alone across a block") << QByteArray(65535, 'x') + "\rmot\n" << 1 << "mot";
    QTest::newRow("CR LF across a block, then an empty line")
        << QByteArray(65535, 'x') + "\r\n\nmot" << 2 << "mot";
    QTest::newRow("100000 empty LF lines") << QByteArray(100000, '\n') + "mot\n" << 100000 << "mot";
    QTest::newRow("100000 empty CR lines") << QByteArray(100000, '\r') + "mot\r" << 100000 << "mot";
    QTest::newRow("100000 empty CR LF lines")
        << QByteArray("\r\n").repeated(100000) + "mot" << 100000 << "mot";
    QTest::newRow("long line of CR alone breaks")
        << QByteArray("ab\r").repeated(40000) + "mot\r" << 40000 << "mot";
}

void TestWordList::lineOfTheList()
{
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    QFETCH(QString, word);

    m_fixture->writeFile(kList, file);
    WordList list(kList);
    QCOMPARE(list.line(line, 6), word);
}

void TestWordList::unreadableList_data()
{
    QTest::addColumn<QString>("shape");

    QTest::newRow("missing") << "missing";
    QTest::newRow("a directory") << "directory";
    QTest::newRow("a dangling link") << "dangling";
    QTest::newRow("a file the system cannot read") << "unreadable";
}

void TestWordList::unreadableList()
{
    QFETCH(QString, shape);

    // "missing" matches no branch, so nothing is created for that row.
    if (shape == QLatin1String("directory"))
        QVERIFY(QDir(m_fixture->path()).mkdir(kList));
    else if (shape == QLatin1String("dangling"))
        QVERIFY(QFile::link(m_fixture->filePath(QStringLiteral("nowhere")), kList));
    else if (shape == QLatin1String("unreadable"))
        // Opens, but reading at its start fails with an input/output error.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), kList));

    // Opening and reading both stand inside the try, so the test accepts the error from either the
    // constructor or line().
    try {
        WordList list(kList);
        list.line(0, 6);
        QFAIL("the list was read");
    } catch (const tk::Error& e) {
        QCOMPARE(e.message(), QStringLiteral("Impossible d'ouvrir le fichier Mot.txt"));
    }
}

QTEST_MAIN(TestWordList)
#include "tst_wordlist.moc"
