// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise 4: a sentence from adresse.adr is to be typed again, corrected.
#include "frame/Bravo4.h"
#include "menu/Grapi.h"
#include "support/ScreenSetFixture.h"
#include "support/SentenceRecords.h"
#include "words/Pegra1111.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace testing;

namespace {
// A relative name, resolved against the current directory, which therefore has to be the fixture's
// folder when a test removes the file.
const QString kFile = QStringLiteral("adresse.adr");
const QString kPraise = QStringLiteral("Bravo...Bonne réponse !");
// The caption starts with four spaces, and the comparison counts them.
const QString kBeurk = QStringLiteral("    Beurkkk....");
const QString kPastEnd = QStringLiteral("Lecture au-delà de la fin de fichier");

} // namespace

// Follows a sentence from the file to the verdict. Opening the form reads the records into a table
// and shows record 1, with the sentence in Memo1 and its corrected form in Memo3; Button2 draws
// another record from that table; typing fills Memo2 and a click on Image2 judges it. The table
// outlives a visit to the menu, so what a test sees can come from a file written earlier in the
// same test. The fixture forces the draws and keeps their bounds and the error messages.
class TestExercise4 : public FixtureSuite {
    Q_OBJECT

private slots:
    void opening_data();
    void opening();
    void openingAfterAFileReplaced();
    void newSentenceDrawsOnlyRecordsThatShow_data();
    void newSentenceDrawsOnlyRecordsThatShow();
    void newSentenceWithoutFile();
    void newSentenceWithoutMon();
    void keyFilter_data();
    void keyFilter();
    void check_data();
    void check();
    void checkDoesNothingWithoutSentenceOrAnswer();
    void comingBackAfterARightAnswer();
    void championRecommencer();

private:
    void openExercise4()
    {
        showAndActivate(Grandipeti);
        showAndActivate(Form1111);
    }
    // Going out and back in makes the form read the file again, which is how the tests load a
    // changed file.
    void sommaireAndBack()
    {
        click(Form1111->SpeedButton4);
        openExercise4();
    }
    void answer(const QString& typed)
    {
        typeText(Form1111->Memo2, typed);
        click(Form1111->Image2);
    }
};

// A record takes 82 bytes: two fields of 41, each a length byte followed by 40 characters. The
// rows cover whole files, files that cannot be opened and files that end inside a record.
void TestExercise4::opening_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("errors");

    QTest::newRow("3 records") << "file" << numberedSentences(3) << "s1"
                               << "C1" << QStringList();
    QTest::newRow("1 record") << "file" << numberedSentences(1) << "s1"
                              << "C1" << QStringList();
    // A file that cannot be opened gives an empty sentence without a message, whereas one that
    // opens but ends too early reports an error.
    QTest::newRow("missing") << "missing" << QByteArray() << ""
                             << "" << QStringList();
    QTest::newRow("a directory") << "directory" << QByteArray() << ""
                                 << "" << QStringList();
    QTest::newRow("empty") << "file" << QByteArray() << ""
                           << "" << QStringList{kPastEnd};
    // One byte short of a record is enough for the read to fail, and no part of it is shown.
    QTest::newRow("81 bytes") << "file" << numberedSentences(1).left(81) << ""
                              << "" << QStringList{kPastEnd};
    // Two whole records and 10 bytes of a third: the error leaves the sentence empty even though
    // record 1 was complete.
    QTest::newRow("164 + 10 bytes") << "file" << numberedSentences(3).left(174) << ""
                                    << "" << QStringList{kPastEnd};
    QTest::newRow("40 characters")
        << "file" << sentenceRecord(QByteArray(40, 'a'), QByteArray(40, 'A')) << QString(40, 'a')
        << QString(40, 'A') << QStringList();
    // A length byte above 40 is held to the 40 characters of the field, so the filler after the
    // text shows as well: 7 characters of "le chat" and 33 of "#".
    QTest::newRow("length byte 200")
        << "file" << sentenceField(200, "le chat") + sentenceField(0, "")
        << QStringLiteral("le chat") + QString(33, '#') << "" << QStringList();
}

void TestExercise4::opening()
{
    QFETCH(QString, shape);
    QFETCH(QByteArray, file);
    QFETCH(QString, sentence);
    QFETCH(QString, expected);
    QFETCH(QStringList, errors);

    // The "missing" row matches neither branch, so the form opens without a file.
    if (shape == QLatin1String("file"))
        m_fixture->writeFile(kFile, file);
    else if (shape == QLatin1String("directory"))
        QVERIFY(QDir(m_fixture->path()).mkdir(kFile));
    openExercise4();
    QCOMPARE(m_fixture->takeErrors(), errors);
    QCOMPARE(Form1111->Memo1->text(), sentence);
    QCOMPARE(Form1111->Memo3->text(), expected);
    QVERIFY(Form1111->Label8->isHidden());
}

void TestExercise4::openingAfterAFileReplaced()
{
    m_fixture->writeFile(kFile, numberedSentences(3, "old"));
    openExercise4();
    QCOMPARE(Form1111->Memo1->text(), QStringLiteral("old1"));

    // A shorter file: record 1 is new, records 2 and 3 stay from before.
    m_fixture->writeFile(kFile, numberedSentences(1, "new"));
    sommaireAndBack();
    QCOMPARE(Form1111->Memo1->text(), QStringLiteral("new1"));
    // The file now holds one record, but the draw picks from the table, where record 3 is left
    // over from the first file.
    m_fixture->forceDraws({3});
    click(Form1111->Button2);
    QCOMPARE(Form1111->Memo1->text(), QStringLiteral("old3"));
    QCOMPARE(Form1111->Memo3->text(), QStringLiteral("C3"));

    // Without the file, record 1 is emptied and nothing is said.
    QVERIFY(QFile::remove(kFile));
    sommaireAndBack();
    QCOMPARE(Form1111->Memo1->text(), QString());
    QCOMPARE(m_fixture->errors, QStringList());

    // A damaged file keeps the complete records read before the damage.
    m_fixture->writeFile(kFile, numberedSentences(2, "cut").left(100));
    // The 100 bytes hold record 1 in full and 18 bytes of record 2. Record 1 enters the table
    // although the box stays empty, which the draw below brings to light.
    sommaireAndBack();
    QCOMPARE(m_fixture->takeErrors(), QStringList{kPastEnd});
    QCOMPARE(Form1111->Memo1->text(), QString());
    m_fixture->forceDraws({1});
    click(Form1111->Button2);
    QCOMPARE(Form1111->Memo1->text(), QStringLiteral("cut1"));
}

// A draw is made again when it gives 0 or a record without a sentence. If records 1 to 39 are all
// empty, a single draw is made, since repeating it could not end. The last column counts the draws
// expected.
void TestExercise4::newSentenceDrawsOnlyRecordsThatShow_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<int>("drawn");

    QTest::newRow("a record") << numberedSentences(10) << QList<int>{7} << "s7" << 1;
    // With 10 records, 0, 11 and 39 find nothing to show and the fourth draw, 10, gives "s10".
    QTest::newRow("0 and past the last record drawn again")
        << numberedSentences(10) << QList<int>{0, 11, 39, 10} << "s10" << 4;
    // A bound of 40 yields 0 to 39, so this is the last record that can come up, however many more
    // the file holds.
    QTest::newRow("record 39") << numberedSentences(60) << QList<int>{39} << "s39" << 1;
    // The file is put together from records 1 and 2, an empty third, and record 4, which starts at
    // byte 246 (3 * 82). Drawing 3 finds nothing, so 4 is drawn.
    QTest::newRow("empty record drawn again")
        << numberedSentences(2) + sentenceRecord("", "") + numberedSentences(4).mid(3 * 82)
        << QList<int>{3, 4} << "s4" << 2;
    // Zero bytes give length 0, hence 39 empty records. Sentences exist from record 40 on, but no
    // draw can reach them, so the 5 is accepted as it is and the forced 40 stays unused.
    QTest::newRow("records 1 to 39 empty: one draw")
        << QByteArray(39 * 82, '\0') + numberedSentences(60).mid(39 * 82) << QList<int>{5, 40} << ""
        << 1;
    QTest::newRow("empty table: one draw") << QByteArray(82, '\0') << QList<int>{0, 1} << "" << 1;
}

void TestExercise4::newSentenceDrawsOnlyRecordsThatShow()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, draws);
    QFETCH(QString, sentence);
    QFETCH(int, drawn);

    m_fixture->writeFile(kFile, file);
    openExercise4();
    // Opening comes first because it fills the table; its own draws, if any, must not be counted
    // below.
    m_fixture->bounds.clear();
    m_fixture->forceDraws(draws);
    click(Form1111->Button2);
    // Round brackets make a list of "drawn" copies of 40, one bound for each draw. Braces would
    // make a list of two numbers instead.
    QCOMPARE(m_fixture->bounds, QList<int>(drawn, 40));
    QCOMPARE(Form1111->Memo1->text(), sentence);
    // Derives the corrected form from the sentence: "s10" loses its first letter and gains a C,
    // giving "C10".
    QCOMPARE(Form1111->Memo3->text(),
             sentence.isEmpty() ? QString() : sentence.mid(1).prepend('C'));
    QVERIFY(Form1111->Memo2->hasFocus());
    QVERIFY(m_fixture->errors.isEmpty());
}

void TestExercise4::newSentenceWithoutFile()
{
    m_fixture->writeFile(kFile, numberedSentences(5));
    openExercise4();
    // A wrong answer puts text and a verdict on the screen, so that the clearing checked below can
    // be seen.
    answer(QStringLiteral("x"));
    QVERIFY(QFile::remove(kFile));
    m_fixture->bounds.clear();
    click(Form1111->Button2);
    QCOMPARE(m_fixture->takeErrors(), QStringList{QStringLiteral("Erreur E/S 103")});
    // The table still holds five sentences, but the file is needed at each click and its absence
    // stops the click before a draw.
    QCOMPARE(m_fixture->bounds, QList<int>());
    // Steps 1 and 2 done: boxes emptied, labels hidden, neutral mascot.
    QCOMPARE(Form1111->Memo1->text(), QString());
    QCOMPARE(Form1111->Memo2->text(), QString());
    QCOMPARE(Form1111->Memo3->text(), QString());
    QVERIFY(Form1111->Label6->isHidden());
    QVERIFY(Form1111->Label8->isHidden());
    QCOMPARE(Form1111->Image2->source(), QStringLiteral("Mon.bmp"));
}

void TestExercise4::newSentenceWithoutMon()
{
    m_fixture->writeFile(kFile, numberedSentences(5));
    openExercise4();
    QVERIFY(QFile::remove(QStringLiteral("Mon.bmp")));
    m_fixture->bounds.clear();
    // This draw is left unused: the click ends at the missing picture, after the boxes are emptied
    // and before a record is chosen.
    m_fixture->forceDraws({2});
    click(Form1111->Button2);
    QCOMPARE(m_fixture->takeErrors(),
             QStringList{QStringLiteral("Impossible d'ouvrir le fichier Mon.bmp")});
    QCOMPARE(m_fixture->bounds, QList<int>());
    QCOMPARE(Form1111->Memo1->text(), QString());
    QVERIFY(Form1111->Label8->isHidden());
}

void TestExercise4::keyFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letters and spaces") << "Le chat dort"
                                        << "Le chat dort";
    QTest::newRow("full stop and comma") << "Le chat, dort."
                                         << "Le chat dort";
    QTest::newRow("apostrophe") << "l'ane"
                                << "lane";
    // The digit goes but the space after it stays, so the text starts with a space.
    QTest::newRow("digits") << "3 chats"
                            << " chats";
    // Accented letters are refused one by one: of "été à" the t and the space remain.
    QTest::newRow("accented letters") << QStringLiteral("été à") << "t ";
    QTest::newRow("Enter") << "le\rchat"
                           << "lechat";
    QTest::newRow("backspace") << "lex\b chat"
                               << "le chat";
    // Unlike the word exercise, nothing is cut here, even past the 40 characters a record can
    // hold.
    QTest::newRow("no length limit") << QString(60, 'a') << QString(60, 'a');
}

void TestExercise4::keyFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    m_fixture->writeFile(kFile, numberedSentences(1));
    openExercise4();
    typeText(Form1111->Memo2, typed);
    QCOMPARE(Form1111->Memo2->text(), shown);
    QVERIFY(Form1111->Image2->isEnabled());
    QVERIFY(Form1111->Label8->isVisible());
}

// The answer has to equal the corrected sentence exactly; spaces at either end are not trimmed and
// the case counts.
void TestExercise4::check_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");

    QTest::newRow("the corrected sentence") << "Le chat de Paul dort" << true;
    QTest::newRow("a trailing space") << "Le chat de Paul dort " << false;
    QTest::newRow("a leading space") << " Le chat de Paul dort" << false;
    QTest::newRow("one letter's case") << "Le chat de paul dort" << false;
    // Copying the sentence as displayed is wrong, since the answer is compared with the second
    // field of the record.
    QTest::newRow("the sentence as shown") << "le chat de paul dort" << false;
    QTest::newRow("a word short") << "Le chat de Paul" << false;
}

void TestExercise4::check()
{
    QFETCH(QString, typed);
    QFETCH(bool, right);

    m_fixture->writeFile(kFile, sentenceRecord("le chat de paul dort", "Le chat de Paul dort"));
    openExercise4();
    answer(typed);
    QVERIFY(Form1111->Label6->isVisible());
    QCOMPARE(Form1111->Label6->caption(), right ? kPraise : kBeurk);
    QCOMPARE(Form1111->Label7->isVisible(), right);
    QCOMPARE(Form1111->Image2->source(),
             right ? QStringLiteral("Moui.bmp") : QStringLiteral("Mnon.bmp"));
    QCOMPARE(Form1111->Memo2->isReadOnly(), right);
    QCOMPARE(Form1111->Image2->isEnabled(), !right);
    // Typing had brought the prompt up; a right answer hides it again, and a wrong one leaves it
    // for another try.
    QCOMPARE(Form1111->Label8->isVisible(), !right);
    QCOMPARE(litStars(Form1111), right ? QList<int>{1} : QList<int>{});
}

void TestExercise4::checkDoesNothingWithoutSentenceOrAnswer()
{
    openExercise4(); // no file: no sentence
    answer(QStringLiteral("le"));
    QVERIFY(Form1111->Label6->isHidden());

    m_fixture->writeFile(kFile, numberedSentences(1));
    sommaireAndBack();
    // The box still holds "le" from before the trip to the menu, so two backspaces empty it and
    // leave a sentence without an answer.
    typeText(Form1111->Memo2, QStringLiteral("\b\b"));
    QCOMPARE(Form1111->Memo2->text(), QString());
    click(Form1111->Image2);
    QVERIFY(Form1111->Label6->isHidden());
    QCOMPARE(Form1111->Memo4->text(), QString());
}

void TestExercise4::comingBackAfterARightAnswer()
{
    m_fixture->writeFile(kFile, sentenceRecord("le chat", "Le chat") +
                                    sentenceRecord("paul dort", "Paul dort"));
    openExercise4();
    answer(QStringLiteral("Le chat"));
    QVERIFY(!Form1111->Image2->isEnabled());

    // Sentence 1 again, next to the old answer, read-only, with the praise.
    sommaireAndBack();
    QCOMPARE(Form1111->Memo1->text(), QStringLiteral("le chat"));
    QCOMPARE(Form1111->Memo2->text(), QStringLiteral("Le chat"));
    QVERIFY(Form1111->Memo2->isReadOnly());
    QVERIFY(Form1111->Label6->isVisible());
    QCOMPARE(Form1111->Label6->caption(), kPraise);
    // Label7 goes while the praise in Label6 stays, so the two do not follow each other on a
    // return.
    QVERIFY(Form1111->Label7->isHidden());
    QVERIFY(Form1111->Label8->isHidden());
    QVERIFY(!Form1111->Image2->isEnabled());

    // "Nouvelle phrase": writable again; the mascot waits for the first letter.
    m_fixture->forceDraws({2});
    click(Form1111->Button2);
    QCOMPARE(Form1111->Memo1->text(), QStringLiteral("paul dort"));
    QCOMPARE(Form1111->Memo2->text(), QString());
    QVERIFY(!Form1111->Memo2->isReadOnly());
    QVERIFY(Form1111->Label6->isHidden());
    // Making the box writable does not enable the mascot; that waits for the letter typed next.
    QVERIFY(!Form1111->Image2->isEnabled());
    typeText(Form1111->Memo2, QStringLiteral("P"));
    QVERIFY(Form1111->Image2->isEnabled());
    QVERIFY(Form1111->Label8->isVisible());
}

void TestExercise4::championRecommencer()
{
    m_fixture->writeFile(kFile, sentenceRecord("le chat", "Le chat"));
    // Set before the answer, so that the one right answer below completes the tally and opens the
    // dialog.
    Form1111->Memo4->setText(tallyBeforeTheChampion());
    openExercise4();
    QStringList opened;
    // The reply must be arranged first, because the dialog opens during the click inside answer.
    answerChampion(&opened);
    answer(QStringLiteral("Le chat"));
    QCOMPARE(opened, QStringList{QStringLiteral("TOKBottomDlg4")});
    QCOMPARE(Form1111->Memo1->text(), QString());
    QCOMPARE(Form1111->Memo2->text(), QString());
    QCOMPARE(Form1111->Memo3->text(), QString());
    QCOMPARE(Form1111->Memo4->text(), QString());
    QVERIFY(Form1111->Label6->isHidden());
    QVERIFY(Form1111->Label7->isHidden());
    QVERIFY(Form1111->Label8->isHidden());
    QCOMPARE(litStars(Form1111), QList<int>{});
    QCOMPARE(Form1111->focusWidget(), static_cast<QWidget*>(Form1111->Memo1));

    // The answer box stays read-only until "Nouvelle phrase".
    QVERIFY(Form1111->Memo2->isReadOnly());
    typeText(Form1111->Memo2, QStringLiteral("le"));
    QCOMPARE(Form1111->Memo2->text(), QString());
    // The restart empties the boxes but not the table, so record 1 can still be drawn.
    m_fixture->forceDraws({1});
    click(Form1111->Button2);
    QVERIFY(!Form1111->Memo2->isReadOnly());
    typeText(Form1111->Memo2, QStringLiteral("Le"));
    QCOMPARE(Form1111->Memo2->text(), QStringLiteral("Le"));
}

QTEST_MAIN(TestExercise4)
#include "tst_exercise4.moc"
