// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' tool and the program read the same hostile files alike: for
// each word and sentence the child can be shown, what grandipeti-contenu
// says the child sees is what the exercise windows show.
#include "content.h"
#include "menu/Grapi.h"
#include "support/ScreenSetFixture.h"
#include "support/SentenceRecords.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QtTest>

using namespace testing;

// Feeds awkward word and sentence files both to the decoders the teachers' tool relies on and to
// the exercise windows, then compares the texts. A row of a _data slot holds one file's bytes. The
// test writes them through the fixture, decodes the same bytes with fmt::wordLines or
// content::unpackSentences, opens the menu and the exercise, and clicks Button2 with a forced
// draw. The file must be written before the exercise opens, since sentenceShown expects the first
// record there at once.
class TestToolAgrees : public FixtureSuite {
    Q_OBJECT

private slots:
    void wordShown_data();
    void wordShown();
    void sentenceShown_data();
    void sentenceShown();
};

void TestToolAgrees::wordShown_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("breaks of every kind") << QByteArray("a\r\nb\rc\nd\n\re\r\r\nf");
    QTest::newRow("lines longer than the box") << QByteArray("elephant\r\nhippopotame\r\nchat");
    QTest::newRow("0x80 to 0x9F") << QByteArray("\x80\x81\x8d\x8f\x90\x9d\x9f\x93\r\n\x8c\x9c");
    // The lengths are given because a QByteArray built from a bare literal ends at the first NUL.
    // The 7 takes in the literal's own closing NUL after its six characters, so a NUL also stands
    // right before the line break.
    QTest::newRow("NUL, tab and DEL")
        << QByteArray("a\0b\tc\x7f", 7) + QByteArray("\r\n\0\0\0\0\0\0\0\0\r\n", 12);
    QTest::newRow("high bytes") << QByteArray("\xe9t\xe9\xff\xfe\xa0\r\n\xc9\xd0\xde");
    QTest::newRow("empty lines only") << QByteArray("\r\n\r\n\n\r");
    QTest::newRow("final break") << QByteArray("chat\r\nloup\r\n");
    QTest::newRow("empty file") << QByteArray();
}

void TestToolAgrees::wordShown()
{
    QFETCH(QByteArray, file);
    m_fixture->writeFile(QStringLiteral("Mot.txt"), file);
    const QStringList told = fmt::wordLines(file);
    showAndActivate(Grandipeti);
    showAndActivate(Form111);
    // Draws are counted from 0 here and run two past the last line. For three lines n goes from 0
    // to 4, and value() gives an empty string for 3 and 4, so the box must then be empty.
    for (int n = 0; n <= told.size() + 1; ++n) {
        m_fixture->forceDraws({n});
        click(Form111->Button2);
        QCOMPARE(m_fixture->takeErrors(), QStringList());
        QCOMPARE(Form111->Memo1->text(), told.value(n).left(fmt::kWordLength));
    }
}

void TestToolAgrees::sentenceShown_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("length bytes above the field")
        << sentenceField(41, "le chat") + sentenceField(255, "Le chat") +
               sentenceField(200, QByteArray(40, 'x')) + sentenceField(40, QByteArray(40, 'Y'));
    QTest::newRow("0x80 to 0x9F") << sentenceRecord("\x80\x81\x8d\x8f\x90\x9d\x9f",
                                                    "\x93\x94\x8c\x9c\x8a");
    QTest::newRow("NUL, line breaks and tabs")
        << sentenceRecord(QByteArray("a\0b", 3), "A\r\nB") + sentenceRecord("\t\r\n", "\n\r");
    QTest::newRow("empty records between") << sentenceRecord("", "") + sentenceRecord("b", "B") +
                                                  sentenceRecord("", "X") + sentenceRecord("y", "");
    QTest::newRow("more than the table holds") << numberedSentences(105);
}

void TestToolAgrees::sentenceShown()
{
    QFETCH(QByteArray, file);
    m_fixture->writeFile(QStringLiteral("adresse.adr"), file);
    QList<fmt::SentenceRecord> told;
    content::Findings findings;
    content::unpackSentences(file, &told, &findings);
    showAndActivate(Grandipeti);
    showAndActivate(Form1111);
    // What the opening shows, then every record a draw can show.
    QCOMPARE(Form1111->Memo1->text(), told.value(0).sentence);
    QCOMPARE(Form1111->Memo3->text(), told.value(0).corrected);
    const int drawn = int(std::min<qsizetype>(told.size(), fmt::kSentenceRecordsDrawn));
    // Unlike the words, sentences are drawn from 1, so draw n shows told[n - 1]. Just a record
    // with both texts empty is passed over: one with a sentence or a correction alone must still
    // appear.
    for (int n = 1; n <= drawn; ++n) {
        if (told[n - 1].sentence.isEmpty() && told[n - 1].corrected.isEmpty())
            continue; // never shown: the draw goes on
        m_fixture->forceDraws({n});
        click(Form1111->Button2);
        QCOMPARE(Form1111->Memo1->text(), told[n - 1].sentence);
        QCOMPARE(Form1111->Memo3->text(), told[n - 1].corrected);
    }
    QCOMPARE(m_fixture->takeErrors(), QStringList());
}

QTEST_MAIN(TestToolAgrees)
#include "tst_toolagrees.moc"
