// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise 3: a word drawn from Mot.txt is to be typed in the other case.
#include "frame/Bravo3.h"
#include "menu/Grapi.h"
#include "support/ScreenSetFixture.h"
#include "words/Pegra111.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace testing;

namespace {
const QString kPraise = QStringLiteral("Bravo...Bonne réponse !");
// The four leading spaces belong to the caption. QCOMPARE matches it exactly, so trimming them
// here would make the wrong-answer checks fail.
const QString kBeurk = QStringLiteral("    Beurkkk....");
// Label3 shows this arrow until a word is drawn; the instruction, such as "en Majuscule", then
// takes its place.
const QString kArrow = QStringLiteral("--------------->");

// A list whose line 3 is the given word (bytes in Windows-1252).
QByteArray listWithLine3(const QByteArray& word)
{
    return "un\r\ndeux\r\ntrois\r\n" + word + "\r\n";
}

} // namespace

// Drives the exercise through its widgets: Button2 draws a word into Memo1 and puts the wanted
// answer in Memo3, typing fills Memo2, and a click on Image2 judges the answer, with the verdict
// in Label6 and the tally in Memo4. Qt Test runs the private slots in the order declared and first
// calls the slot of the same name plus _data to fill the table, so both names must change
// together. m_fixture supplies the forced draws, records the bound of a draw and collects error
// messages.
class TestExercise3 : public FixtureSuite {
    Q_OBJECT

private slots:
    void ownWidgetsAtFirstShowing();
    void wordTask_data();
    void wordTask();
    void keyFilter_data();
    void keyFilter();
    void check_data();
    void check();
    void checkDoesNothingWithoutWordOrAnswer();
    void listReadAnewAtEachWord();
    void unreadableListStopsAfterStepFour_data();
    void unreadableListStopsAfterStepFour();
    void newWordAfterARightAnswer();
    void sameWordTwiceStillResets();
    void comingBackKeepsTheWord();
    void championRecommencer();
    void missingMoui();
    void missingMonDrawsNoWord();

private:
    // The same two steps serve for coming back after SpeedButton4 has hidden the exercise, so a
    // test may call this more than once.
    void openExercise3()
    {
        showAndActivate(Grandipeti);
        showAndActivate(Form111);
    }
    // "Nouveau mot" with line 3 of a list drawn.
    void newWord(const QByteArray& word)
    {
        // The list and the forced draw must both be in place before the click, since the click
        // itself reads the file and draws.
        m_fixture->writeFile(QStringLiteral("Mot.txt"), listWithLine3(word));
        m_fixture->forceDraws({3});
        click(Form111->Button2);
    }
    void answer(const QString& typed)
    {
        // Typing is added after what Memo2 already holds, so a second answer in the same test
        // needs a box that "Nouveau mot" has emptied.
        typeText(Form111->Memo2, typed);
        click(Form111->Image2);
    }
};

void TestExercise3::ownWidgetsAtFirstShowing()
{
    openExercise3();
    QCOMPARE(Form111->Label3->caption(), kArrow);
    QCOMPARE(Form111->Label2->caption(), QStringLiteral("Ta réponse "));
    QCOMPARE(Form111->Button2->text(), QStringLiteral("Nouveau mot"));
    QVERIFY(Form111->Label8->isHidden());
    QVERIFY(Form111->Button1->isHidden());
    QVERIFY(Form111->Memo3->isHidden());
    QVERIFY(Form111->Memo1->isReadOnly());
    QVERIFY(!Form111->Memo2->isReadOnly());
    // pixelSize() returns -1 for a font set in points, so this checks the unit as well as the
    // size.
    QCOMPARE(Form111->Memo2->font().pixelSize(), 48);

    // No word yet: a click on the mascot judges nothing.
    typeText(Form111->Memo2, QStringLiteral("ab"));
    click(Form111->Image2);
    QVERIFY(Form111->Label6->isHidden());
    QCOMPARE(Form111->Image2->source(), QStringLiteral("Mon.bmp"));
}

// The rows follow one rule: the line is cut to six characters, then a small letter in what is left
// asks for capitals, and without one small letters are asked for. "Chat" contains h, a and t, so
// it wants "CHAT"; "CHAT" contains none, so it wants "chat".
void TestExercise3::wordTask_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("instruction");

    QTest::newRow("chat") << QByteArray("chat") << "chat"
                          << "CHAT"
                          << "en Majuscule";
    QTest::newRow("CHAT") << QByteArray("CHAT") << "CHAT"
                          << "chat"
                          << "en Minuscule";
    QTest::newRow("Chat") << QByteArray("Chat") << "Chat"
                          << "CHAT"
                          << "en Majuscule";
    // With no letter at all, no small letter is found, so the instruction is "en Minuscule" and
    // the wanted answer is empty too.
    QTest::newRow("empty line") << QByteArray() << ""
                                << ""
                                << "en Minuscule";
    QTest::newRow("cut to six") << QByteArray("elephant") << "elepha"
                                << "ELEPHA"
                                << "en Majuscule";
    // The cut comes before the choice of case: "ABCDEFg" becomes "ABCDEF", whose letters are all
    // capitals, so the dropped g has no say.
    QTest::newRow("seventh letter decides nothing") << QByteArray("ABCDEFg") << "ABCDEF"
                                                    << "abcdef"
                                                    << "en Minuscule";
    // A \x escape takes in every hex digit that follows it. The l after \xe9 ends it here, but a
    // word going on with a to f or a digit would need the literal split in two.
    QTest::newRow("accented small letter stays") << QByteArray("\xe9lan") << QStringLiteral("élan")
                                                 << QStringLiteral("éLAN") << "en Majuscule";
    QTest::newRow("accented capital stays") << QByteArray("\xc9T\xc9") << QStringLiteral("ÉTÉ")
                                            << QStringLiteral("ÉtÉ") << "en Minuscule";
    QTest::newRow("spaces kept") << QByteArray(" ab ") << " ab "
                                 << " AB "
                                 << "en Majuscule";
}

void TestExercise3::wordTask()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, word);
    QFETCH(QString, expected);
    QFETCH(QString, instruction);

    openExercise3();
    // Forget the draws made while opening, so that the check below sees those of the click alone.
    m_fixture->bounds.clear();
    newWord(line);
    // One click makes one draw, with bound 151 whatever the length of the list; the test list has
    // just four lines.
    QCOMPARE(m_fixture->bounds, QList<int>{151});
    QCOMPARE(Form111->Memo1->text(), word);
    QCOMPARE(Form111->Memo3->text(), expected);
    QCOMPARE(Form111->Label3->caption(), instruction);
    QCOMPARE(Form111->Memo2->text(), QString());
    QVERIFY(!Form111->Memo2->isReadOnly());
    QVERIFY(Form111->Memo2->hasFocus());
    QVERIFY(m_fixture->errors.isEmpty());
}

void TestExercise3::keyFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letters") << "chAT"
                             << "chAT";
    QTest::newRow("digits") << "c4h2"
                            << "ch";
    QTest::newRow("space") << "c h"
                           << "ch";
    QTest::newRow("punctuation") << "c.h,'-"
                                 << "ch";
    QTest::newRow("accented letters") << QStringLiteral("échà") << "ch";
    // The carriage return is dropped like any other refused key, so the answer stays on one line.
    QTest::newRow("Enter") << "ch\r"
                           << "ch";
    // Backspace has to pass the filter as an editing key: "chx" loses its x and leaves "ch".
    QTest::newRow("backspace") << "chx\b"
                               << "ch";
    QTest::newRow("six at most") << "abcdefgh"
                                 << "abcdef";
}

void TestExercise3::keyFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    openExercise3();
    newWord("chat");
    typeText(Form111->Memo2, typed);
    QCOMPARE(Form111->Memo2->text(), shown);
    // The first letter typed enables the mascot and shows the prompt.
    QVERIFY(Form111->Image2->isEnabled());
    QVERIFY(Form111->Label8->isVisible());
}

void TestExercise3::check_data()
{
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");

    QTest::newRow("chat, CHAT") << QByteArray("chat") << "CHAT" << true;
    QTest::newRow("chat, chat") << QByteArray("chat") << "chat" << false;
    // The comparison is exact as to case: "CHAt" differs from "CHAT" in the last letter and is
    // wrong.
    QTest::newRow("chat, one letter's case") << QByteArray("chat") << "CHAt" << false;
    QTest::newRow("chat, a letter short") << QByteArray("chat") << "CHA" << false;
    // Five letters stay within the limit of six, so the extra S reaches the comparison instead of
    // being dropped by the key filter.
    QTest::newRow("chat, a letter more") << QByteArray("chat") << "CHATS" << false;
    QTest::newRow("CHAT, chat") << QByteArray("CHAT") << "chat" << true;
    QTest::newRow("Chat, CHAT") << QByteArray("Chat") << "CHAT" << true;
    QTest::newRow("Chat, chat") << QByteArray("Chat") << "chat" << false;
    QTest::newRow("cut word, six letters") << QByteArray("elephant") << "ELEPHA" << true;
    // The wanted answer keeps its small accented letters, "éTé", and the key filter refuses them,
    // so nothing that can be typed matches.
    QTest::newRow("accented word cannot be right") << QByteArray("\xe9t\xe9") << "ETE" << false;
}

void TestExercise3::check()
{
    QFETCH(QByteArray, word);
    QFETCH(QString, typed);
    QFETCH(bool, right);

    openExercise3();
    newWord(word);
    answer(typed);
    QVERIFY(Form111->Label6->isVisible());
    QCOMPARE(Form111->Label6->caption(), right ? kPraise : kBeurk);
    QCOMPARE(Form111->Label7->isVisible(), right);
    QCOMPARE(Form111->Image2->source(),
             right ? QStringLiteral("Moui.bmp") : QStringLiteral("Mnon.bmp"));
    QCOMPARE(Form111->Memo2->isReadOnly(), right);
    QCOMPARE(Form111->Image2->isEnabled(), !right);
    QCOMPARE(Form111->Label8->isVisible(), !right);
    // A right answer writes the first count into Memo4, while a wrong one leaves the box empty,
    // not at "0".
    QCOMPARE(Form111->Memo4->text(), right ? QStringLiteral("1") : QString());
    QCOMPARE(litStars(Form111), right ? QList<int>{1} : QList<int>{});

    // A read-only answer takes no more typing; a wrong one can be corrected.
    typeText(Form111->Memo2, QStringLiteral("x"));
    // The wrong answers in the table have at most five letters, which leaves room for the x under
    // the limit of six. A wrong row of six letters would fail here.
    QCOMPARE(Form111->Memo2->text(), right ? typed : typed + QLatin1Char('x'));
}

void TestExercise3::checkDoesNothingWithoutWordOrAnswer()
{
    openExercise3();
    // First half: there is an answer but the word is empty, so the click gives no verdict.
    newWord("");
    typeText(Form111->Memo2, QStringLiteral("a"));
    click(Form111->Image2);
    QVERIFY(Form111->Label6->isHidden());

    // Second half: the new word has emptied the answer box, so now the word is there and the
    // answer is missing.
    newWord("chat");
    click(Form111->Image2);
    QVERIFY(Form111->Label6->isHidden());
    QCOMPARE(Form111->Memo4->text(), QString());
}

void TestExercise3::listReadAnewAtEachWord()
{
    openExercise3();
    newWord("chat");
    QCOMPARE(Form111->Memo1->text(), QStringLiteral("chat"));
    // newWord rewrites the file and forces the same draw, so a list kept in memory from the first
    // click would show "chat" again.
    newWord("LOUP");
    QCOMPARE(Form111->Memo1->text(), QStringLiteral("LOUP"));
    QCOMPARE(Form111->Memo3->text(), QStringLiteral("loup"));
}

void TestExercise3::unreadableListStopsAfterStepFour_data()
{
    QTest::addColumn<QString>("shape");
    QTest::newRow("missing") << "missing";
    QTest::newRow("a directory") << "directory";
    QTest::newRow("a dangling link") << "dangling";
}

void TestExercise3::unreadableListStopsAfterStepFour()
{
    QFETCH(QString, shape);

    openExercise3();
    newWord("chat");
    // A wrong answer leaves text, a verdict and a changed mascot behind, which gives the steps
    // before the failure something visible to reset.
    answer(QStringLiteral("CHA"));
    // The name must be free before a directory or a link can take it; the "missing" row stops at
    // this removal.
    QVERIFY(QFile::remove(QStringLiteral("Mot.txt")));
    if (shape == QLatin1String("directory"))
        QVERIFY(QDir(m_fixture->path()).mkdir(QStringLiteral("Mot.txt")));
    else if (shape == QLatin1String("dangling"))
        QVERIFY(
            QFile::link(m_fixture->filePath(QStringLiteral("nowhere")), QStringLiteral("Mot.txt")));
    m_fixture->bounds.clear();
    // The button is clicked directly because newWord would write a readable list back first.
    click(Form111->Button2);

    QCOMPARE(m_fixture->takeErrors(),
             QStringList{QStringLiteral("Impossible d'ouvrir le fichier Mot.txt")});
    // No bound was recorded, so opening the list comes before the draw.
    QCOMPARE(m_fixture->bounds, QList<int>{});
    // Steps 1 to 4 done.
    QCOMPARE(Form111->Memo2->text(), QString());
    QVERIFY(!Form111->Memo2->isReadOnly());
    QVERIFY(Form111->Memo2->hasFocus());
    QVERIFY(Form111->Label6->isHidden());
    QCOMPARE(Form111->Image2->source(), QStringLiteral("Mon.bmp"));
    // The word shown before can still be answered.
    QCOMPARE(Form111->Memo1->text(), QStringLiteral("chat"));
    QCOMPARE(Form111->Label3->caption(), QStringLiteral("en Majuscule"));
    answer(QStringLiteral("CHAT"));
    QCOMPARE(Form111->Label6->caption(), kPraise);
}

void TestExercise3::newWordAfterARightAnswer()
{
    openExercise3();
    newWord("chat");
    answer(QStringLiteral("CHAT"));
    QVERIFY(!Form111->Image2->isEnabled());

    newWord("LOUP");
    QVERIFY(!Form111->Memo2->isReadOnly());
    // A new word makes the box writable but leaves the mascot disabled; the first letter typed
    // enables it again.
    QVERIFY(!Form111->Image2->isEnabled());
    QVERIFY(Form111->Label8->isHidden());
    QVERIFY(Form111->Label6->isHidden());
    QVERIFY(Form111->Label7->isHidden());
    typeText(Form111->Memo2, QStringLiteral("l"));
    QVERIFY(Form111->Image2->isEnabled());
    QVERIFY(Form111->Label8->isVisible());
}

// Both clicks bring "chat", so Memo1 ends with the text it already had. Clearing the answer, the
// verdict and the mascot must not depend on that text changing.
void TestExercise3::sameWordTwiceStillResets()
{
    openExercise3();
    newWord("chat");
    answer(QStringLiteral("CHA"));
    QCOMPARE(Form111->Label6->caption(), kBeurk);
    newWord("chat");
    QCOMPARE(Form111->Memo2->text(), QString());
    QVERIFY(Form111->Label6->isHidden());
    QCOMPARE(Form111->Image2->source(), QStringLiteral("Mon.bmp"));
    QCOMPARE(Form111->Memo3->text(), QStringLiteral("CHAT"));
    QCOMPARE(Form111->Label3->caption(), QStringLiteral("en Majuscule"));
}

void TestExercise3::comingBackKeepsTheWord()
{
    openExercise3();
    newWord("chat");
    answer(QStringLiteral("CHA"));
    click(Form111->SpeedButton4);
    QVERIFY(Form111->isHidden());
    openExercise3();
    QCOMPARE(Form111->Memo1->text(), QStringLiteral("chat"));
    QCOMPARE(Form111->Memo2->text(), QStringLiteral("CHA"));
    QCOMPARE(Form111->Label3->caption(), QStringLiteral("en Majuscule"));
    QCOMPARE(Form111->Label6->caption(), kBeurk);
    QVERIFY(Form111->Label6->isVisible());
    // The word, the answer and the verdict survive the round trip, but the prompt does not, even
    // though the answer was wrong.
    QVERIFY(Form111->Label8->isHidden());
}

void TestExercise3::championRecommencer()
{
    // The tally is set in advance so that a single right answer reaches the champion dialog.
    Form111->Memo4->setText(tallyBeforeTheChampion());
    openExercise3();
    newWord("chat");
    QStringList opened;
    // This has to come before the answer, since the click that judges it is what opens the dialog.
    answerChampion(&opened);
    answer(QStringLiteral("CHAT"));
    QCOMPARE(opened, QStringList{QStringLiteral("TOKBottomDlg3")});
    // The word task ran on the emptied word box.
    QCOMPARE(Form111->Memo1->text(), QString());
    QCOMPARE(Form111->Memo3->text(), QString());
    QCOMPARE(Form111->Label3->caption(), QStringLiteral("en Minuscule"));
    QCOMPARE(Form111->Memo2->text(), QString());
    QVERIFY(!Form111->Memo2->isReadOnly());
    QVERIFY(Form111->Label6->isHidden());
    QVERIFY(Form111->Label7->isHidden());
    QVERIFY(Form111->Label8->isHidden());
    QCOMPARE(Form111->Memo4->text(), QString());
    QCOMPARE(litStars(Form111), QList<int>{});
    // focusWidget() names the form's focus child even when the window is not active, unlike
    // hasFocus(). The cast gives QCOMPARE two arguments of the same type.
    QCOMPARE(Form111->focusWidget(), static_cast<QWidget*>(Form111->Memo1));
}

void TestExercise3::missingMoui()
{
    openExercise3();
    newWord("chat");
    QVERIFY(QFile::remove(QStringLiteral("Moui.bmp")));
    answer(QStringLiteral("CHAT"));
    QCOMPARE(m_fixture->takeErrors(),
             QStringList{QStringLiteral("Impossible d'ouvrir le fichier Moui.bmp")});
    QCOMPARE(Form111->Label6->caption(), kPraise);
    // The praise is already set when the picture fails to load, while locking the box and counting
    // come after it. The answer therefore stays editable and is not counted.
    QVERIFY(!Form111->Memo2->isReadOnly());
    QCOMPARE(Form111->Memo4->text(), QString());
}

void TestExercise3::missingMonDrawsNoWord()
{
    openExercise3();
    newWord("chat");
    answer(QStringLiteral("CHA"));
    QVERIFY(QFile::remove(QStringLiteral("Mon.bmp")));
    m_fixture->bounds.clear();
    newWord("LOUP");
    QCOMPARE(m_fixture->takeErrors(),
             QStringList{QStringLiteral("Impossible d'ouvrir le fichier Mon.bmp")});
    // The list was readable, yet nothing was drawn: the neutral mascot is loaded before the draw,
    // and its failure ends the click with the old word still shown.
    QCOMPARE(m_fixture->bounds, QList<int>{});
    QVERIFY(Form111->Label6->isHidden());
    QCOMPARE(Form111->Memo2->text(), QString());
    QCOMPARE(Form111->Memo1->text(), QStringLiteral("chat"));
}

// Creates the QApplication that widgets need and runs the slots. The .moc included after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestExercise3)
#include "tst_exercise3.moc"
