// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise 1 played as a child would: type or draw a letter, answer
// "MAJUSCULE" or "MINUSCULE", win the stars and meet the champion dialog.
#include "format/Text.h"
#include "letters/Pegra.h"
#include "menu/Grapi.h"
#include "support/ScreenSetFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest>

using namespace testing;

namespace {
const QString kPraise = QStringLiteral("Bravo...Bonne réponse !");
// The leading spaces belong to the caption: the tests compare the whole string, so trimming them
// here would fail every wrong-answer check.
const QString kBeurk = QStringLiteral("         Beurkkk....");
} // namespace

// The tests act on Form1 through simulated keys and clicks and read the result back from its
// widgets. Memo1 holds the letter, Memo3 its marker ("J" for a capital, "i" for a small letter)
// and Memo4 the tally, one "1" per right answer. Panel3 answers "capital" and Panel4 "small";
// Label6 carries the verdict and Image2 the mascot.
class TestExercise1 : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row, so recorded
    // errors, draw bounds and the tally start afresh for every row.
    void init()
    {
        m_fixture = std::make_unique<ScreenSetFixture>();
        m_fixture->writeAllPictures();
        showAndActivate(Grandipeti);
        showAndActivate(Form1);
    }
    // The fixture is destroyed here because the assignment in init() would otherwise build the new
    // one while the old one still existed.
    void cleanup() { m_fixture.reset(); }

    void drawTable_data();
    void drawTable();
    void drawNeverGivesANOrY();
    void drawWritesTheNumberThenTheLetter();
    void sameLetterDrawnTwiceAsksAgain();

    void keyFilter_data();
    void keyFilter();
    void pastedNonLetterKeepsTheMarker();

    void answer_data();
    void answer();
    void emptyLetterBoxIgnoresClicks();
    void anyChangeOfTheLetterAsksAgain();
    void panelHover();

    void missingPictures_data();
    void missingPictures();

    void eightRightAnswersToTheChampionAndRecommencer();
    void championClosedByItsCloseBox_data();
    void championClosedByItsCloseBox();
    void comingBackKeepsTheLetterAndTheTally();

private:
    // The draw button with the draw number forced.
    void draw(int n)
    {
        // The forced value counts from 0 and the draw number from 1: draw(26) forces 25 and gives
        // "A". Valid numbers run from 1 to 49, matching the bound that drawTable() checks.
        m_fixture->forceDraws({n - 1});
        click(Form1->SpeedButton1);
    }
    void typeLetter(const QString& letter)
    {
        Form1->Memo1->setFocus();
        // The box takes one letter only, so a letter already there must go first or the new one
        // would be refused. On an empty box the key changes nothing.
        QTest::keyClick(Form1->Memo1, Qt::Key_Backspace);
        QTest::keyClicks(Form1->Memo1, letter);
    }
    // Answers the letter in the box rightly.
    void answerRightly()
    {
        // Needs a letter in the box, since at(0) on an empty string is out of range. It also needs
        // a fresh question: after a right answer the other panel is hidden and the clicked one
        // disabled, so callers draw before each call.
        click(fmt::isAsciiUpper(Form1->Memo1->text().at(0)) ? Form1->Panel3 : Form1->Panel4);
    }
    std::unique_ptr<ScreenSetFixture> m_fixture;
};

// Numbers 1 to 25 run from "b" to "z", and 26 to 49 from "A" to "X". The rows take both ends of
// each run and the neighbours of 39, where "N" would fall (26 is "A", so 39 is 13 letters on) but
// "Z" comes instead.
void TestExercise1::drawTable_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("letter");
    QTest::newRow("1") << 1 << "b";
    QTest::newRow("2") << 2 << "c";
    QTest::newRow("25") << 25 << "z";
    QTest::newRow("26") << 26 << "A";
    QTest::newRow("38") << 38 << "M";
    QTest::newRow("39 is Z") << 39 << "Z";
    QTest::newRow("40") << 40 << "O";
    QTest::newRow("49") << 49 << "X";
}

void TestExercise1::drawTable()
{
    QFETCH(int, n);
    QFETCH(QString, letter);
    draw(n);
    // Exactly one random number was asked for, with 49 as its bound; a second request, or another
    // bound, would change this list.
    QCOMPARE(m_fixture->bounds, QList<int>{49});
    QCOMPARE(Form1->Memo1->text(), letter);
    QCOMPARE(Form1->Memo3->text(), fmt::isAsciiUpper(letter.at(0)) ? "J" : "i");
    QVERIFY(Form1->Image2->isEnabled());
    // The cast gives both sides the same pointer type, which QCOMPARE needs.
    QCOMPARE(Form1->focusWidget(), static_cast<QWidget*>(Form1->Memo1));
}

void TestExercise1::drawNeverGivesANOrY()
{
    // Letters are gathered in draw order, so the two strings pin the place of every letter as well
    // as which ones occur: 25 small letters and 24 capitals make up the 49 draws.
    QString small, capitals;
    for (int n = 1; n <= 49; ++n) {
        draw(n);
        const QString letter = Form1->Memo1->text();
        QCOMPARE(letter.size(), 1);
        (fmt::isAsciiLower(letter.at(0)) ? small : capitals) += letter;
    }
    QCOMPARE(small, QStringLiteral("bcdefghijklmnopqrstuvwxyz"));
    QCOMPARE(capitals, QStringLiteral("ABCDEFGHIJKLMZOPQRSTUVWX"));
}

void TestExercise1::drawWritesTheNumberThenTheLetter()
{
    // Without Mon.bmp the change of the letter box stops at its first step,
    // and so does the draw that wrote into it: the number is written first.
    QFile::remove(m_fixture->filePath(QStringLiteral("Mon.bmp")));
    // A complete draw of 3 would end with "d" in the box and "i" as its marker. Here the "3" stays
    // and the marker is still empty, which shows how far the draw got.
    draw(3);
    QCOMPARE(m_fixture->errors, QStringList{"Impossible d'ouvrir le fichier Mon.bmp"});
    QCOMPARE(Form1->Memo1->text(), QStringLiteral("3"));
    QCOMPARE(Form1->Memo3->text(), QString());
}

void TestExercise1::sameLetterDrawnTwiceAsksAgain()
{
    draw(30); // "E"
    click(Form1->Panel4);
    QCOMPARE(Form1->Label6->caption(), kBeurk);
    QVERIFY(!Form1->Panel3->isEnabled());
    // The box already holds "E", but the draw writes "30" before the letter, so its content does
    // change and the question is asked again. Writing the same letter straight over itself could
    // leave the panels disabled.
    draw(30);
    QCOMPARE(Form1->Memo1->text(), QStringLiteral("E"));
    QVERIFY(Form1->Panel3->isEnabled());
    QVERIFY(Form1->Panel4->isEnabled());
    QVERIFY(Form1->Label6->isHidden());
    QCOMPARE(Form1->Image2->source(), QStringLiteral("Mon.bmp"));
    click(Form1->Panel3);
    QCOMPARE(Form1->Label6->caption(), kPraise);
    QCOMPARE(int(litStars(Form1).size()), 1);
}

// The box starts empty in every row, so the expected text is just what the filter let through.
// "ab" gives "a" because the second letter is refused while the first is in place.
void TestExercise1::keyFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("capital") << "Q"
                             << "Q";
    QTest::newRow("small") << "q"
                           << "q";
    QTest::newRow("one letter only") << "ab"
                                     << "a";
    QTest::newRow("digit") << "5"
                           << "";
    QTest::newRow("space") << " "
                           << "";
    QTest::newRow("accented") << "é"
                              << "";
    QTest::newRow("punctuation") << "?"
                                 << "";
    QTest::newRow("enter") << "\r"
                           << "";
    QTest::newRow("backspace deletes") << "k\b"
                                       << "";
}

void TestExercise1::keyFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    Form1->Memo1->setFocus();
    for (QChar c : typed) {
        if (c == QLatin1Char('\r'))
            QTest::keyClick(Form1->Memo1, Qt::Key_Return);
        else if (c == QLatin1Char('\b'))
            QTest::keyClick(Form1->Memo1, Qt::Key_Backspace);
        else
            QTest::sendKeyEvent(QTest::Click, Form1->Memo1, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
    QCOMPARE(Form1->Memo1->text(), text);
}

void TestExercise1::pastedNonLetterKeepsTheMarker()
{
    typeLetter(QStringLiteral("B"));
    QTest::keyClick(Form1->Memo1, Qt::Key_Backspace);
    QCOMPARE(Form1->Memo1->text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("é"));
    // Pasting goes round the key filter: the "é" that keyFilter() shows being refused when typed
    // does get into the box. Being neither an ASCII capital nor a small letter, it leaves the
    // marker at the "J" set by "B".
    QTest::keyClick(Form1->Memo1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Form1->Memo1->text(), QStringLiteral("é"));
    QCOMPARE(Form1->Memo3->text(), QStringLiteral("J"));
    // The capital's marker still decides.
    click(Form1->Panel3);
    QCOMPARE(Form1->Label6->caption(), kPraise);
    QCOMPARE(int(litStars(Form1).size()), 1);
}

// After a right answer the clicked panel stays visible but disabled, the other is hidden though
// still enabled, and the mascot is disabled. After a wrong one both panels are visible and
// disabled, and the mascot stays enabled.
void TestExercise1::answer_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("capitalPanel");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("mascot");
    QTest::addColumn<bool>("panel3Enabled");
    QTest::addColumn<bool>("panel3Shown");
    QTest::addColumn<bool>("panel4Enabled");
    QTest::addColumn<bool>("panel4Shown");
    QTest::addColumn<bool>("mascotEnabled");

    QTest::newRow("G, MAJUSCULE: right")
        << "G" << true << true << "Moui.bmp" << false << true << true << false << false;
    QTest::newRow("b, MINUSCULE: right")
        << "b" << false << true << "Moui.bmp" << true << false << false << true << false;
    QTest::newRow("b, MAJUSCULE: wrong")
        << "b" << true << false << "Mnon.bmp" << false << true << false << true << true;
    QTest::newRow("G, MINUSCULE: wrong")
        << "G" << false << false << "Mnon.bmp" << false << true << false << true << true;
}

void TestExercise1::answer()
{
    QFETCH(QString, letter);
    QFETCH(bool, capitalPanel);
    QFETCH(bool, right);
    QFETCH(QString, mascot);
    QFETCH(bool, panel3Enabled);
    QFETCH(bool, panel3Shown);
    QFETCH(bool, panel4Enabled);
    QFETCH(bool, panel4Shown);
    QFETCH(bool, mascotEnabled);

    typeLetter(letter);
    QCOMPARE(Form1->Memo3->text(), fmt::isAsciiUpper(letter.at(0)) ? "J" : "i");
    QVERIFY(Form1->Label6->isHidden());
    click(capitalPanel ? Form1->Panel3 : Form1->Panel4);

    QCOMPARE(Form1->Label6->caption(), right ? kPraise : kBeurk);
    QVERIFY(!Form1->Label6->isHidden());
    QCOMPARE(!Form1->Label7->isHidden(), right);
    QCOMPARE(Form1->Image2->source(), mascot);
    QCOMPARE(Form1->Panel3->isEnabled(), panel3Enabled);
    QCOMPARE(!Form1->Panel3->isHidden(), panel3Shown);
    QCOMPARE(Form1->Panel4->isEnabled(), panel4Enabled);
    QCOMPARE(!Form1->Panel4->isHidden(), panel4Shown);
    QCOMPARE(Form1->Image2->isEnabled(), mascotEnabled);
    QCOMPARE(int(litStars(Form1).size()), right ? 1 : 0);
    QCOMPARE(Form1->Memo4->text(), right ? "1" : "");
    QVERIFY(m_fixture->errors.isEmpty());
}

// With no letter there is nothing to judge: neither panel may give a verdict, change the mascot,
// disable itself or add to the tally.
void TestExercise1::emptyLetterBoxIgnoresClicks()
{
    click(Form1->Panel3);
    click(Form1->Panel4);
    QVERIFY(Form1->Label6->isHidden());
    QCOMPARE(Form1->Image2->source(), QStringLiteral("Mon.bmp"));
    QVERIFY(Form1->Panel3->isEnabled() && Form1->Panel4->isEnabled());
    QCOMPARE(Form1->Memo4->text(), QString());
}

void TestExercise1::anyChangeOfTheLetterAsksAgain()
{
    typeLetter(QStringLiteral("b"));
    click(Form1->Panel4);
    // The right answer had disabled Panel4 and hidden Panel3, so emptying the box must undo both.
    // The marker alone keeps its old value.
    QTest::keyClick(Form1->Memo1, Qt::Key_Backspace);
    // No letter: both panels back, the mascot neutral and enabled, labels hidden.
    QCOMPARE(Form1->Memo3->text(), QStringLiteral("i"));
    QVERIFY(Form1->Panel3->isEnabled() && !Form1->Panel3->isHidden());
    QVERIFY(Form1->Panel4->isEnabled() && !Form1->Panel4->isHidden());
    QVERIFY(Form1->Image2->isEnabled());
    QCOMPARE(Form1->Image2->source(), QStringLiteral("Mon.bmp"));
    QVERIFY(Form1->Label6->isHidden() && Form1->Label7->isHidden());
}

void TestExercise1::panelHover()
{
    // The pointer is first parked on Image1, away from both panels, so that the flat bevel is a
    // known starting point.
    hover(Form1->Image1, QPoint(20, 300));
    QCOMPARE(Form1->Panel3->bevelOuter(), tk::Bevel::None);
    hover(Form1->Panel3);
    QCOMPARE(Form1->Panel3->bevelOuter(), tk::Bevel::Raised);
    QCOMPARE(Form1->Panel4->bevelOuter(), tk::Bevel::None);
    hover(Form1->Panel4);
    QCOMPARE(Form1->Panel4->bevelOuter(), tk::Bevel::Raised);
    hover(Form1->Image1, QPoint(20, 300));
    QCOMPARE(Form1->Panel3->bevelOuter(), tk::Bevel::None);
    QCOMPARE(Form1->Panel4->bevelOuter(), tk::Bevel::None);
}

void TestExercise1::missingPictures_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("capitalPanel");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("label6Shown");
    QTest::addColumn<bool>("panelsEnabled");
    QTest::addColumn<QString>("tally");

    // The praise shows, the award and the panels' closing steps do not run.
    QTest::newRow("Moui.bmp") << "Moui.bmp" << false << kPraise << true << true << "";
    // A wrong answer without feedback, the panels still usable.
    QTest::newRow("Mnon.bmp") << "Mnon.bmp" << true << QString() << false << true << "";
}

void TestExercise1::missingPictures()
{
    QFETCH(QString, missing);
    QFETCH(bool, capitalPanel);
    QFETCH(QString, caption);
    QFETCH(bool, label6Shown);
    QFETCH(bool, panelsEnabled);
    QFETCH(QString, tally);

    typeLetter(QStringLiteral("m"));
    // Removed only after the letter is typed, so the failure falls on the answer's own picture.
    // "m" is a small letter: Panel4 is right and needs Moui.bmp, Panel3 is wrong and needs
    // Mnon.bmp.
    QFile::remove(m_fixture->filePath(missing));
    click(capitalPanel ? Form1->Panel3 : Form1->Panel4);
    QCOMPARE(m_fixture->errors, QStringList{"Impossible d'ouvrir le fichier " + missing});
    QCOMPARE(!Form1->Label6->isHidden(), label6Shown);
    if (label6Shown)
        QCOMPARE(Form1->Label6->caption(), caption);
    QCOMPARE(Form1->Panel3->isEnabled() && Form1->Panel4->isEnabled(), panelsEnabled);
    QVERIFY(!Form1->Panel3->isHidden() && !Form1->Panel4->isHidden());
    QCOMPARE(Form1->Image2->source(), QStringLiteral("Mon.bmp"));
    QCOMPARE(Form1->Memo4->text(), tally);
}

void TestExercise1::eightRightAnswersToTheChampionAndRecommencer()
{
    // The draws give b, A, Z, z, O, m, H and X, mixing both cases and including the exception at
    // 39. The modulo below reuses them should kTokens exceed the list.
    const QList<int> draws{1, 26, 39, 25, 40, 12, 33, 49};
    int litBehindTheDialog = 0;
    ModalWatcher watcher([&](QWidget* dialog) {
        // Counted while the dialog is open, because "Recommencer" puts the stars out before the
        // last answer's click returns.
        litBehindTheDialog = int(litStars(Form1).size());
        pressRecommencer(dialog);
    });
    for (int k = 1; k <= kTokens; ++k) {
        draw(draws[(k - 1) % draws.size()]);
        answerRightly();
        // The last round is left out: by then the dialog has opened and been answered, and the
        // stars are cleared.
        if (k < kTokens) {
            QCOMPARE(int(litStars(Form1).size()), k);
            QVERIFY(!Form1->stars()[std::size_t(k - 1)]->isHidden());
            QVERIFY(watcher.opened.isEmpty());
        }
    }
    QCOMPARE(watcher.opened, QStringList{"OKBottomDlg"});
    QCOMPARE(litBehindTheDialog, kTokens);
    // "Recommencer": the no-letter state, the tally empty, no star.
    QCOMPARE(Form1->Memo1->text(), QString());
    QCOMPARE(Form1->Memo3->text(), QString());
    QCOMPARE(Form1->Memo4->text(), QString());
    QCOMPARE(int(litStars(Form1).size()), 0);
    QCOMPARE(Form1->Image2->source(), QStringLiteral("Mon.bmp"));
    QVERIFY(Form1->Image2->isEnabled());
    QVERIFY(Form1->Panel3->isEnabled() && Form1->Panel4->isEnabled());
    QVERIFY(Form1->Label6->isHidden() && Form1->Label7->isHidden());
    QCOMPARE(Form1->focusWidget(), static_cast<QWidget*>(Form1->Memo1));

    draw(5);
    answerRightly();
    QCOMPARE(int(litStars(Form1).size()), 1);
    // With the tally emptied, the next star is again the first one, Image3.
    QVERIFY(!Form1->Image3->isHidden());
}

void TestExercise1::championClosedByItsCloseBox_data()
{
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("capitalPanel");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("label7Shown");

    QTest::newRow("i, then MAJUSCULE: wrong hides Label7") << 8 << true << kBeurk << false;
    QTest::newRow("A, then MINUSCULE: wrong leaves Label7") << 26 << false << kBeurk << true;
    QTest::newRow("i, then MINUSCULE: right, no star") << 8 << false << kPraise << true;
}

void TestExercise1::championClosedByItsCloseBox()
{
    QFETCH(int, last);
    QFETCH(bool, capitalPanel);
    QFETCH(QString, caption);
    QFETCH(bool, label7Shown);

    ModalWatcher watcher([](QWidget* dialog) { dialog->close(); });
    for (int k = 1; k <= kTokens; ++k) {
        // Draws 1, 2, 3 and so on lead up to the final one, which sets the letter left in the box:
        // 8 is "i" and 26 is "A".
        draw(k < kTokens ? k : last);
        answerRightly();
    }
    QCOMPARE(watcher.opened, QStringList{"OKBottomDlg"});
    // Closed without "Recommencer": nothing reset, both panels usable
    // beside the praise.
    QCOMPARE(Form1->Memo4->text(), fullTally());
    QCOMPARE(int(litStars(Form1).size()), kTokens);
    QCOMPARE(Form1->Label6->caption(), kPraise);
    QVERIFY(!Form1->Label7->isHidden());
    QVERIFY(Form1->Panel3->isEnabled() && Form1->Panel4->isEnabled());
    QVERIFY(!Form1->Panel3->isHidden() && !Form1->Panel4->isHidden());

    // The same letter is answered a second time with no draw between. With the tally already full,
    // even the right answer adds no star and opens no second dialog.
    click(capitalPanel ? Form1->Panel3 : Form1->Panel4);
    QCOMPARE(Form1->Label6->caption(), caption);
    QCOMPARE(!Form1->Label7->isHidden(), label7Shown);
    QCOMPARE(Form1->Memo4->text(), fullTally());
    QCOMPARE(int(litStars(Form1).size()), kTokens);
    QCOMPARE(watcher.opened.size(), 1);
}

void TestExercise1::comingBackKeepsTheLetterAndTheTally()
{
    for (int k = 1; k <= 3; ++k) {
        draw(k);
        answerRightly();
    }
    draw(30); // "E"
    click(Form1->Panel4);
    click(Form1->SpeedButton4);
    QVERIFY(Form1->isHidden());
    showAndActivate(Grandipeti);
    showAndActivate(Form1);
    QCOMPARE(Form1->Memo1->text(), QStringLiteral("E"));
    QCOMPARE(Form1->Memo3->text(), QStringLiteral("J"));
    QCOMPARE(Form1->Label6->caption(), kBeurk);
    QVERIFY(!Form1->Panel3->isEnabled() && !Form1->Panel4->isEnabled());
    QCOMPARE(Form1->Memo4->text(), QStringLiteral("111"));
    // Coming back puts the stars out but keeps the tally of three, along with the letter, its
    // verdict and the disabled panels.
    QCOMPARE(int(litStars(Form1).size()), 0);
    draw(30);
    answerRightly();
    QCOMPARE(int(litStars(Form1).size()), 1);
    // The star's place follows the tally and not the number lit: with "111" kept, the fourth right
    // answer lights Image6 alone, where an empty tally would light Image3.
    QVERIFY(!Form1->Image6->isHidden());
}

QTEST_MAIN(TestExercise1)
#include "tst_exercise1.moc"
