// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise 2, the other case of a letter, played as a child plays it: type or
// draw a letter, type the answer, click the mascot, read the window back.
#include "letters/Pegra.h"
#include "letters/Pegra11.h"
#include "menu/Grapi.h"
#include "support/ScreenSetFixture.h"
#include "toolkit/Toolkit.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QtTest>

using namespace testing;

namespace {
const QString kPraise = QStringLiteral("Bravo...Bonne réponse !");
// The leading spaces belong to the caption: QCOMPARE compares the whole string, so trimming them
// here would fail the rows that expect this verdict.
const QString kBeurk = QStringLiteral("         Beurkkk....");
const QString kPrompt = QStringLiteral("Vérifier ta réponse");

// The two boxes a child types into.
enum class Box { Letter, Answer };

// One move of the child.
struct Step {
    // The kind decides which of the other fields play(const Step&) reads: Type uses box and keys,
    // Erase only box, Draw only forced, Check none. The helpers below still fill all four.
    enum Kind { Type, Erase, Check, Draw } kind;
    Box box = Box::Letter;
    QString keys;   // Type: the keys
    int forced = 0; // Draw: the random source's draw
};
using Steps = QList<Step>;

Step letter(const char* keys)
{
    return {Step::Type, Box::Letter, QString::fromUtf8(keys), 0};
}
Step answer(const char* keys)
{
    return {Step::Type, Box::Answer, QString::fromUtf8(keys), 0};
}
Step eraseLetter()
{
    return {Step::Erase, Box::Letter, QString(), 0};
}
Step eraseAnswer()
{
    return {Step::Erase, Box::Answer, QString(), 0};
}
Step check()
{
    return {Step::Check, Box::Letter, QString(), 0};
}
// The draw is zero-based: drawn(0) puts "b" in the letter box, so "B" is expected, while drawn(25)
// leads to the expected answer "a" with the case word "minuscule".
Step drawn(int forced)
{
    return {Step::Draw, Box::Letter, QString(), forced};
}

// The first n stars lit, the others hidden.
QList<int> lit(int n)
{
    // Stars are numbered from 1, so lit(3) is {1, 2, 3}. lit(0) is an empty list, which stands for
    // a row with no star showing.
    QList<int> stars;
    for (int k = 1; k <= n; ++k)
        stars << k;
    return stars;
}
} // namespace

// QtTest stores table columns as QVariant, so these types must be known to the meta-type system.
// Declaring Step also covers QList<Step>, the Steps column. The macro has to stand outside any
// namespace, hence after the closing brace.
Q_DECLARE_METATYPE(Box)
Q_DECLARE_METATYPE(Step)

class TestExercise2 : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before each test function and again before each data row, and cleanup
    // after it, so no row inherits boxes, stars or removed pictures from the one before.
    void init();
    void cleanup() { m_fixture.reset(); }

    void ownWidgetsAtTheirPlaces_data();
    void ownWidgetsAtTheirPlaces();
    void firstDisplay();

    void keyFilters_data();
    void keyFilters();

    void play_data();
    void play();

    void drawPreparesTheAnswer();
    void letterChangeEmptiesTheAnswerAfterTheMascotTest();
    void letterStyleOnBothBoxes();

    void sommaireKeepsTheQuestionButEmptiesTheCaseWord();
    void sommaireHidesBothLetterExercises_data();
    void sommaireHidesBothLetterExercises();
    void missingMonAtActivationSkipsTheOwnSteps();

    void championRecommencer();
    void championClosedWithoutRecommencer();

    void missingMonStopsTheChanges();
    void missingPictures_data();
    void missingPictures();

private:
    static tk::Memo* box(Box which) { return which == Box::Letter ? Form2->Memo1 : Form2->Memo2; }
    QString feedback();
    void type(tk::Memo* box, const QString& keys);
    void erase(tk::Memo* box);
    void draw(int forced);
    // Only private slots without parameters are run as tests. This overload shares its name with
    // the play() test but is a plain helper, so QtTest does not pick it up.
    void play(const Step& step);
    void winUntilTheChampion();

    // Created in init and dropped in cleanup. One test replaces it halfway to start again without
    // pictures.
    std::unique_ptr<ScreenSetFixture> m_fixture;
};

void TestExercise2::init()
{
    m_fixture = std::make_unique<ScreenSetFixture>();
    // The pictures must exist before the window is activated, because activation shows Mon.bmp and
    // stops early when it cannot; see missingMonAtActivationSkipsTheOwnSteps.
    m_fixture->writeAllPictures();
    showAndActivate(Grandipeti);
    showAndActivate(Form2);
}

// The feedback label's text when shown, "" when hidden.
QString TestExercise2::feedback()
{
    tk::Label* label6 = Form2->Label6;
    // isVisible is true only when the parents are visible too, so this also gives "" while the
    // whole window is hidden. A test that reads the verdict needs Form2 on screen.
    return label6->isVisible() ? label6->caption() : QString();
}

// Types keys into a box: "\b" is backspace, "\r" Enter, any other
// character itself, accented letters included.
void TestExercise2::type(tk::Memo* target, const QString& keys)
{
    // The events go straight to the target, whichever widget has the focus. The key code comes
    // from the upper-case character and the text from the character itself: "k" is sent as Key_K
    // with text "k", "K" as Key_K with text "K". No Shift is sent, so the text alone carries the
    // case.
    for (QChar c : keys) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(target, Qt::Key_Backspace);
        else if (c == QLatin1Char('\r'))
            QTest::keyClick(target, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

// Deletes the box's character as a child would: to its end, then backspace.
void TestExercise2::erase(tk::Memo* box)
{
    // Backspace deletes what stands before the cursor, so with the cursor at the start it would
    // delete nothing. End makes the result independent of where the cursor was left.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
}

// "Choisir une lettre au hasard" with the random source giving `forced`
// (draw number forced + 1).
void TestExercise2::draw(int forced)
{
    // The forced value has to be in place before the click, since the click is what makes the
    // draw.
    m_fixture->forceDraws({forced});
    click(Form2->SpeedButton1);
}

void TestExercise2::play(const Step& step)
{
    switch (step.kind) {
    case Step::Type:
        type(box(step.box), step.keys);
        break;
    case Step::Erase:
        erase(box(step.box));
        break;
    // Clicking a disabled mascot is a legitimate step: several rows end with one to show that
    // nothing more is judged or counted.
    case Step::Check:
        click(Form2->Image2);
        break;
    case Step::Draw:
        draw(step.forced);
        break;
    }
}

// Right answers from an empty tally up to the last but one, each after a draw
// of "b" (draw number 1).
void TestExercise2::winUntilTheChampion()
{
    // Each round needs its own draw, because a counted answer disables the mascot and the draw
    // enables it again and empties the answer box. The loop makes kTokens - 1 rounds, one star
    // each.
    for (int i = 0; i < kTokens - 1; ++i)
        for (const Step& step : {drawn(0), answer("B"), check()})
            play(step);
    QCOMPARE(litStars(Form2), lit(kTokens - 1));
    // The last right answer is typed but not checked. The caller must first install its handler
    // for the dialog and then click the mascot, since that click opens it.
    play(drawn(0));
    play(answer("B"));
}

void TestExercise2::ownWidgetsAtTheirPlaces_data()
{
    // Each row is named after the widget it describes, because the test looks the widget up by the
    // row's tag. A size of 0 by 0 means that only the position is known.
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::newRow("Memo1") << QRect(568, 172, 97, 65) << "";
    QTest::newRow("Memo2") << QRect(568, 256, 97, 65) << "";
    QTest::newRow("Label4") << QRect(202, 216, 0, 0) << "Quelle est la";
    QTest::newRow("Label2") << QRect(416, 216, 0, 0) << "de cette lettre ?";
    QTest::newRow("Label5") << QRect(440, 296, 0, 0) << "Ta réponse :";
    QTest::newRow("Label3") << QRect(320, 216, 0, 0) << "";
    QTest::newRow("Label8") << QRect(218, 288, 0, 0) << "Vérifier ta réponse";
    QTest::newRow("SpeedButton1") << QRect(512, 148, 200, 25) << "Choisir une lettre au hasard";
}

// Labels size themselves to their text: only their corner is checked.
void TestExercise2::ownWidgetsAtTheirPlaces()
{
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QWidget* widget = child<QWidget>(Form2, QTest::currentDataTag());
    // Memo1 has width 97, so its whole rectangle is compared. Label4 has width 0, so only its
    // position, (202, 216), is.
    if (place.width() > 0)
        QCOMPARE(widget->geometry(), place);
    else
        QCOMPARE(widget->pos(), place.topLeft());
    // qobject_cast gives null for a widget of another class, so the chain finds where the text is
    // kept. What is neither memo nor label is taken as a button, so a new row must name one of
    // these three kinds.
    if (auto* box = qobject_cast<tk::Memo*>(widget))
        QCOMPARE(box->text(), text);
    else if (auto* l = qobject_cast<tk::Label*>(widget))
        QCOMPARE(l->caption(), text);
    else
        QCOMPARE(qobject_cast<QAbstractButton*>(widget)->text(), text);
}

// Checks the state right after init, before any key. Label3 stays empty between Label4 and Label2
// until a letter settles which case is asked for.
void TestExercise2::firstDisplay()
{
    QVERIFY(Form2->Label4->isVisible());
    QCOMPARE(Form2->Label3->caption(), QString());
    QVERIFY(Form2->Label2->isVisible());
    QVERIFY(Form2->Label8->isHidden());
    QVERIFY(Form2->Button1->isHidden());
    // Memo3 holds the expected answer, which the play rows read from it, so it has to be hidden
    // from the child.
    QVERIFY(Form2->Memo3->isHidden());
    QVERIFY(Form2->Image2->isEnabled());
    QCOMPARE(Form2->Image2->source(), QStringLiteral("Mon.bmp"));
    QCOMPARE(Form2->Image2->toolTip(), QStringLiteral("Click dessus pour vérifier ta réponse"));
    QCOMPARE(feedback(), QString());
    QCOMPARE(litStars(Form2), lit(0));
    QCOMPARE(Form2->Memo1->maxLength(), 1);
    QCOMPARE(Form2->Memo2->maxLength(), 1);
    QCOMPARE(Form2->Memo1->font().pixelSize(), 48);
    QCOMPARE(Form2->Memo2->font().pixelSize(), 48);
    QCOMPARE(Form2->Memo1->palette().color(QPalette::Text), QColor(Qt::blue));
    QCOMPARE(Form2->Memo2->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(QApplication::focusWidget(), Form2->Memo1);
    // Tab has to lead from the letter box directly to the answer box, the order in which a child
    // fills them.
    QTest::keyClick(Form2->Memo1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form2->Memo2);
}

void TestExercise2::keyFilters_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("prompt");

    QTest::newRow("letter box takes a small letter") << Box::Letter << "k"
                                                     << "k" << true;
    QTest::newRow("letter box takes a capital") << Box::Letter << "K"
                                                << "K" << true;
    // A rejected key leaves the box empty, yet the prompt appears. An empty box is therefore no
    // reason in itself for the prompt to be hidden.
    QTest::newRow("rejected digit still prompts") << Box::Letter << "7"
                                                  << "" << true;
    QTest::newRow("rejected space still prompts") << Box::Letter << " "
                                                  << "" << true;
    QTest::newRow("rejected accent still prompts") << Box::Letter << "é"
                                                   << "" << true;
    QTest::newRow("rejected punctuation still prompts") << Box::Letter << "?"
                                                        << "" << true;
    // Here the box also ends empty, but through a change: "k" went in and came out again. That
    // change to empty is what takes the prompt away, even though backspace is itself a key press.
    QTest::newRow("letter then backspace hides the prompt") << Box::Letter << "k\b"
                                                            << "" << false;
    // The limit of one character drops the second key and does not replace the first, so the box
    // keeps "k".
    QTest::newRow("one character at most") << Box::Letter << "kz"
                                           << "k" << true;
    QTest::newRow("answer box takes a letter") << Box::Answer << "k"
                                               << "k" << false;
    QTest::newRow("answer box drops a digit") << Box::Answer << "7"
                                              << "" << false;
    QTest::newRow("answer box drops an accent") << Box::Answer << "à"
                                                << "" << false;
    // If Enter were let through, the box would hold a line break, which would fill its single
    // place.
    QTest::newRow("answer box drops Enter") << Box::Answer << "\r"
                                            << "" << false;
    QTest::newRow("answer box backspace") << Box::Answer << "k\b"
                                          << "" << false;
}

// Memo1KeyPress shows the check prompt for every key, let through or not;
// Memo2KeyPress never does.
void TestExercise2::keyFilters()
{
    QFETCH(Box, box);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(bool, prompt);
    // The qualified name is needed because QFETCH has just declared a local variable called box,
    // which hides the member function.
    tk::Memo* target = TestExercise2::box(box);
    type(target, keys);
    QCOMPARE(target->text(), text);
    QCOMPARE(Form2->Label8->isVisible(), prompt);
    if (prompt)
        QCOMPARE(Form2->Label8->caption(), kPrompt);
}

void TestExercise2::play_data()
{
    // The first column is the script and the others describe the window after its last step.
    // Verdicts shown on the way are not checked, so a row must stop at the state it is about.
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("caseWord");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("reward");
    QTest::addColumn<bool>("mascotEnabled");
    QTest::addColumn<QList<int>>("starRow");

    // Matches what feedback() returns for a hidden label, so "none" means no verdict on screen.
    const QString none;
    const QString right = kPraise;
    const QString wrong = kBeurk;
    // clang-format off
    QTest::newRow("b expects B")
        << Steps{letter("b"), answer("B"), check()}
        << "majuscule" << "B" << "Moui.bmp" << right << true << false << lit(1);
    // The comparison is case-sensitive: "b" typed for the expected "B" is wrong. A wrong answer
    // lights no star and leaves the mascot enabled for another try.
    QTest::newRow("b rejects b")
        << Steps{letter("b"), answer("b"), check()}
        << "majuscule" << "B" << "Mnon.bmp" << wrong << false << true << lit(0);
    QTest::newRow("Q expects q")
        << Steps{letter("Q"), answer("q"), check()}
        << "minuscule" << "q" << "Moui.bmp" << right << true << false << lit(1);
    QTest::newRow("Q rejects Q")
        << Steps{letter("Q"), answer("Q"), check()}
        << "minuscule" << "q" << "Mnon.bmp" << wrong << false << true << lit(0);
    QTest::newRow("changing the answer clears the verdict")
        << Steps{letter("b"), answer("x"), check(), eraseAnswer()}
        << "majuscule" << "B" << "Mon.bmp" << none << false << true << lit(0);
    QTest::newRow("a wrong answer can be corrected")
        << Steps{letter("b"), answer("x"), check(), eraseAnswer(), answer("B"), check()}
        << "majuscule" << "B" << "Moui.bmp" << right << true << false << lit(1);
    QTest::newRow("a wrong answer checked twice")
        << Steps{letter("b"), answer("x"), check(), check()}
        << "majuscule" << "B" << "Mnon.bmp" << wrong << false << true << lit(0);
    // With an empty answer box the click leaves the neutral face and shows no verdict, so an
    // unfinished question is not treated as a wrong answer.
    QTest::newRow("no answer: nothing judged")
        << Steps{letter("b"), check()}
        << "majuscule" << "B" << "Mon.bmp" << none << false << true << lit(0);
    // Memo3 is still empty here. Compared with it, "B" would be wrong and bring up Mnon.bmp, so
    // the check has to stop before judging.
    QTest::newRow("no expected answer yet: nothing judged")
        << Steps{answer("B"), check()}
        << "" << "" << "Mon.bmp" << none << false << true << lit(0);
    // The second click meets a disabled mascot. Without that lock one answer could be counted
    // repeatedly and the row would end at lit(2).
    QTest::newRow("counted: the mascot stays disabled")
        << Steps{letter("b"), answer("B"), check(), check()}
        << "majuscule" << "B" << "Moui.bmp" << right << true << false << lit(1);
    // Emptying only the answer box does not unlock the mascot, because "b" is still in the letter
    // box. The retyped "B" is therefore not judged: the face stays neutral and the star count
    // stays at 1.
    QTest::newRow("counted, a changed answer keeps the mascot disabled")
        << Steps{letter("b"), answer("B"), check(), eraseAnswer(), answer("B"), check()}
        << "majuscule" << "B" << "Mon.bmp" << none << false << false << lit(1);
    // When the letter goes, the answer box still holds "B", so the test for two empty boxes fails
    // and the mascot stays disabled. The answer box is emptied just after that, too late to count.
    QTest::newRow("counted, letter deleted first: still disabled")
        << Steps{letter("b"), answer("B"), check(), eraseLetter()}
        << "majuscule" << "B" << "Mon.bmp" << none << false << false << lit(1);
    QTest::newRow("counted, letter deleted first, new letter: still disabled")
        << Steps{letter("b"), answer("B"), check(), eraseLetter(), letter("c"), answer("C"), check()}
        << "majuscule" << "C" << "Mon.bmp" << none << false << false << lit(1);
    // The same two deletions in the other order: the answer box is already empty when the letter
    // goes, so the test finds both boxes empty and enables the mascot. The star already won stays
    // lit.
    QTest::newRow("counted, answer deleted first, then letter: enabled")
        << Steps{letter("b"), answer("B"), check(), eraseAnswer(), eraseLetter()}
        << "majuscule" << "B" << "Mon.bmp" << none << false << true << lit(1);
    QTest::newRow("counted, answer then letter deleted, next answer counts")
        << Steps{letter("b"), answer("B"), check(), eraseAnswer(), eraseLetter(), letter("c"), answer("C"), check()}
        << "majuscule" << "C" << "Moui.bmp" << right << true << false << lit(2);
    // A draw enables the mascot by itself, whatever the boxes held, unlike a letter typed by hand.
    QTest::newRow("counted, a draw enables the mascot")
        << Steps{letter("b"), answer("B"), check(), drawn(25)}
        << "minuscule" << "a" << "Mon.bmp" << none << false << true << lit(1);
    QTest::newRow("counted, after a draw the next answer counts")
        << Steps{letter("b"), answer("B"), check(), drawn(25), answer("a"), check()}
        << "minuscule" << "a" << "Moui.bmp" << right << true << false << lit(2);
    // Deleting the letter does not clear Memo3, so "B" is still judged right, and counted, while
    // the letter box is empty.
    QTest::newRow("deleting the letter keeps the expected answer")
        << Steps{letter("b"), eraseLetter(), answer("B"), check()}
        << "majuscule" << "B" << "Moui.bmp" << right << true << false << lit(1);
    QTest::newRow("a new letter empties the answer")
        << Steps{letter("b"), answer("x"), check(), eraseLetter(), letter("Z")}
        << "minuscule" << "z" << "Mon.bmp" << none << false << true << lit(0);
    // clang-format on
}

void TestExercise2::play()
{
    QFETCH(Steps, steps);
    QFETCH(QString, caseWord);
    QFETCH(QString, expected);
    QFETCH(QString, face);
    QFETCH(QString, said);
    QFETCH(bool, reward);
    QFETCH(bool, mascotEnabled);
    QFETCH(QList<int>, starRow);

    for (const Step& step : steps)
        play(step);
    // Label3 is the case word, Memo3 the expected answer and Label7 the reward, which appears
    // together with the praise in these rows.
    QCOMPARE(Form2->Label3->caption(), caseWord);
    QCOMPARE(Form2->Memo3->text(), expected);
    QCOMPARE(Form2->Image2->source(), face);
    QCOMPARE(feedback(), said);
    QCOMPARE(Form2->Label7->isVisible(), reward);
    QCOMPARE(Form2->Image2->isEnabled(), mascotEnabled);
    QCOMPARE(litStars(Form2), starRow);
    // Catches a picture that failed to load on the way, which the final state alone might not
    // reveal.
    QVERIFY(m_fixture->errors.isEmpty());
}

void TestExercise2::drawPreparesTheAnswer()
{
    type(Form2->Memo1, QStringLiteral("b"));
    type(Form2->Memo2, QStringLiteral("B"));
    click(Form2->Image2);
    // Establishes the locked state first. Otherwise the enabled mascot after the draw would prove
    // nothing.
    QVERIFY(!Form2->Image2->isEnabled());
    QVERIFY(Form2->Label8->isHidden());

    // Draw number 1 is "b" again: still a fresh question.
    draw(0);
    QCOMPARE(Form2->Memo1->text(), QStringLiteral("b"));
    QCOMPARE(Form2->Memo2->text(), QString());
    QCOMPARE(Form2->Memo3->text(), QStringLiteral("B"));
    QCOMPARE(Form2->Label3->caption(), QStringLiteral("majuscule"));
    QVERIFY(Form2->Image2->isEnabled());
    QVERIFY(Form2->Label8->isVisible());
    QCOMPARE(feedback(), QString());
    QVERIFY(Form2->Label7->isHidden());
    // The draw moves the focus to the answer box, as the question is already complete. The next
    // keys are sent to whichever widget has the focus, so they depend on this.
    QCOMPARE(QApplication::focusWidget(), Form2->Memo2);

    // The child types the answer straight away, where the focus is.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("B"));
    click(Form2->Image2);
    QCOMPARE(feedback(), kPraise);
    // One star comes from the typed "b" and one from the drawn "b": the same letter twice still
    // counts as two questions.
    QCOMPARE(litStars(Form2), lit(2));
}

// The letter box and the answer box both hold a character when the letter
// changes; the answer box is emptied only after the mascot test.
void TestExercise2::letterChangeEmptiesTheAnswerAfterTheMascotTest()
{
    type(Form2->Memo1, QStringLiteral("b"));
    type(Form2->Memo2, QStringLiteral("B"));
    click(Form2->Image2);
    QVERIFY(!Form2->Image2->isEnabled());
    // Key events are sent directly to Memo1 and do not move the focus. Parking it on Memo2 first
    // means that finding it on Memo1 later shows the window moved it there.
    Form2->Memo2->setFocus();
    erase(Form2->Memo1);
    QCOMPARE(Form2->Memo1->text(), QString());
    QCOMPARE(Form2->Memo2->text(), QString());
    QVERIFY(!Form2->Image2->isEnabled());
    QVERIFY(Form2->Label8->isHidden());
    QCOMPARE(QApplication::focusWidget(), Form2->Memo1);
    // A rejected key changes nothing; a new letter is not an empty box; only
    // a change that leaves both boxes empty enables the mascot.
    type(Form2->Memo1, QStringLiteral("1"));
    QVERIFY(!Form2->Image2->isEnabled());
    type(Form2->Memo1, QStringLiteral("d"));
    QVERIFY(!Form2->Image2->isEnabled());
    // Memo2 has been empty since the first deletion, so removing "d" leaves both boxes empty and
    // the mascot comes back.
    erase(Form2->Memo1);
    QVERIFY(Form2->Image2->isEnabled());
}

void TestExercise2::letterStyleOnBothBoxes()
{
    // The two style buttons must change the face in both boxes alike and keep the size at 48
    // pixels.
    click(Form2->SpeedButton3);
    QCOMPARE(Form2->Memo1->fontFace(), QString(tk::face::cotillion));
    QCOMPARE(Form2->Memo2->fontFace(), QString(tk::face::cotillion));
    QCOMPARE(Form2->Memo1->font().pixelSize(), 48);
    QCOMPARE(Form2->Memo2->font().pixelSize(), 48);
    click(Form2->SpeedButton2);
    QCOMPARE(Form2->Memo1->fontFace(), QString(tk::face::times));
    QCOMPARE(Form2->Memo2->fontFace(), QString(tk::face::times));
}

void TestExercise2::sommaireKeepsTheQuestionButEmptiesTheCaseWord()
{
    type(Form2->Memo1, QStringLiteral("b"));
    type(Form2->Memo2, QStringLiteral("B"));
    click(Form2->Image2);
    QVERIFY(!Form2->Image2->isEnabled());

    click(Form2->SpeedButton4);
    QVERIFY(Form2->isHidden());
    // Comes back by the same route as init, so the activation steps run a second time on a window
    // that already holds a question.
    showAndActivate(Grandipeti);
    showAndActivate(Form2);

    QCOMPARE(Form2->Memo1->text(), QStringLiteral("b"));
    QCOMPARE(Form2->Memo2->text(), QStringLiteral("B"));
    QCOMPARE(Form2->Memo3->text(), QStringLiteral("B"));
    QVERIFY(!Form2->Image2->isEnabled());
    // Activation resets the case word, the prompt and the stars, but not the boxes, the expected
    // answer, the mascot's lock or the verdict. The window thus shows an answered question without
    // its case word.
    QCOMPARE(Form2->Label3->caption(), QString());
    QVERIFY(Form2->Label8->isHidden());
    QCOMPARE(litStars(Form2), lit(0));
    QCOMPARE(feedback(), kPraise);

    // The case word comes back with the next letter.
    erase(Form2->Memo2);
    // The letter box takes one character, so "b" must be deleted before "G" can go in.
    erase(Form2->Memo1);
    type(Form2->Memo1, QStringLiteral("G"));
    QCOMPARE(Form2->Label3->caption(), QStringLiteral("minuscule"));
    QVERIFY(Form2->Label8->isVisible());
}

void TestExercise2::sommaireHidesBothLetterExercises_data()
{
    QTest::addColumn<bool>("fromExercise2");
    QTest::newRow("from exercise 2") << true;
    QTest::newRow("from exercise 1") << false;
}

void TestExercise2::sommaireHidesBothLetterExercises()
{
    QFETCH(bool, fromExercise2);
    showAndActivate(Form1);
    showAndActivate(Form2);
    // The two windows have different classes, and the conditional operator needs one common type.
    // Casting one side to the base lets the other convert by itself.
    ExerciseFrame* from = fromExercise2 ? static_cast<ExerciseFrame*>(Form2) : Form1;
    // Form2 was shown last, so the row that starts from exercise 1 has to bring Form1 to the front
    // before using its button.
    activate(from);
    click(from->SpeedButton4);
    QVERIFY(Form1->isHidden());
    QVERIFY(Form2->isHidden());
    QVERIFY(Grandipeti->isVisible());
}

// The window's own activation steps come after the mascot picture: when it
// cannot be shown they do not run.
void TestExercise2::missingMonAtActivationSkipsTheOwnSteps()
{
    // Assigning the result of make_unique would build the new fixture before destroying the old
    // one. The reset keeps the two from existing at the same time. The new one gets no pictures.
    m_fixture.reset();
    m_fixture = std::make_unique<ScreenSetFixture>();
    showAndActivate(Grandipeti);
    showAndActivate(Form2);
    QCOMPARE(m_fixture->takeErrors(), QStringList({"Impossible d'ouvrir le fichier Mon.bmp"}));
    // These are the values from before the activation steps: prompt shown, "majuscule" in place,
    // all stars lit. firstDisplay shows what the steps turn them into: hidden, empty and none.
    QVERIFY(Form2->Label8->isVisible());
    QCOMPARE(Form2->Label3->caption(), QStringLiteral("majuscule"));
    QCOMPARE(litStars(Form2), lit(kTokens));
}

void TestExercise2::championRecommencer()
{
    winUntilTheChampion();
    QStringList opened;
    QList<int> starsBehind;
    // Must come before the click, because the dialog opens during it. The callback reads the stars
    // while the dialog is open, since restarting clears them afterwards.
    answerChampion(&opened, [&] { starsBehind = litStars(Form2); });
    click(Form2->Image2);
    QCOMPARE(opened, QStringList{QStringLiteral("TOKBottomDlg2")});
    QCOMPARE(starsBehind, lit(kTokens));

    QCOMPARE(litStars(Form2), lit(0));
    QCOMPARE(Form2->Memo1->text(), QString());
    QCOMPARE(Form2->Memo2->text(), QString());
    QCOMPARE(Form2->Memo3->text(), QString());
    // Memo4 holds the tally, so a restart has to empty it along with the stars. Otherwise the next
    // right answer would not begin again at the first star.
    QCOMPARE(Form2->Memo4->text(), QString());
    QCOMPARE(Form2->Image2->source(), QStringLiteral("Mon.bmp"));
    QVERIFY(Form2->Image2->isEnabled());
    QVERIFY(Form2->Label8->isHidden());
    QCOMPARE(feedback(), QString());
    QVERIFY(Form2->Label7->isHidden());
    activate(Form2);
    QCOMPARE(QApplication::focusWidget(), Form2->Memo1);

    // A fresh start: the next right answer lights the first star again.
    type(Form2->Memo1, QStringLiteral("m"));
    type(Form2->Memo2, QStringLiteral("M"));
    click(Form2->Image2);
    QCOMPARE(litStars(Form2), lit(1));
}

void TestExercise2::championClosedWithoutRecommencer()
{
    winUntilTheChampion();
    bool closed = false;
    // Closes the dialog without choosing anything in it. The flag proves that the dialog really
    // opened, as the checks after it would mean little otherwise.
    whenModalOpens([&](QWidget* dialog) {
        dialog->close();
        closed = true;
    });
    click(Form2->Image2);
    QVERIFY(closed);

    QCOMPARE(litStars(Form2), lit(kTokens));
    QCOMPARE(Form2->Memo4->text(), fullTally());
    // Unlike an ordinary counted answer, this one leaves the mascot enabled and the prompt
    // visible, so the same answer can be checked once more.
    QVERIFY(Form2->Image2->isEnabled());
    QCOMPARE(Form2->Image2->source(), QStringLiteral("Moui.bmp"));
    QCOMPARE(feedback(), kPraise);
    QVERIFY(Form2->Label7->isVisible());
    QVERIFY(Form2->Label8->isVisible());

    // The same right answer is judged again: counted, no dialog, no star.
    click(Form2->Image2);
    QCOMPARE(Form2->Memo4->text(), fullTally());
    // The second click ends as an ordinary right answer does, with the mascot locked and the
    // prompt hidden, while the tally stays at its full value.
    QVERIFY(!Form2->Image2->isEnabled());
    QVERIFY(Form2->Label8->isHidden());
    QCOMPARE(feedback(), kPraise);
    QCOMPARE(litStars(Form2), lit(kTokens));
}

// Each change of a box stops at the neutral face when Mon.bmp is gone.
void TestExercise2::missingMonStopsTheChanges()
{
    type(Form2->Memo1, QStringLiteral("b"));
    type(Form2->Memo2, QStringLiteral("x"));
    click(Form2->Image2);
    // Mon.bmp was already shown during init, yet removing the file now has an effect, because the
    // picture is read again at each change. The wrong verdict before it gives the test something
    // that should have been cleared.
    QVERIFY(QFile::remove(QStringLiteral("Mon.bmp")));
    const QString error = QStringLiteral("Impossible d'ouvrir le fichier Mon.bmp");

    erase(Form2->Memo2);
    QCOMPARE(m_fixture->takeErrors(), QStringList({error}));
    QCOMPARE(feedback(), kBeurk);

    erase(Form2->Memo1);
    type(Form2->Memo1, QStringLiteral("Q"));
    // takeErrors also empties the list: the error from the answer box is gone, and these two come
    // from deleting "b" and typing "Q".
    QCOMPARE(m_fixture->takeErrors(), QStringList({error, error}));
    // With the picture present, "Q" would give "q" and "minuscule". The change stops before that,
    // so the previous question's values remain.
    QCOMPARE(Form2->Memo3->text(), QStringLiteral("B"));
    QCOMPARE(Form2->Label3->caption(), QStringLiteral("majuscule"));
}

void TestExercise2::missingPictures_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("mascotEnabled");
    QTest::addColumn<QList<int>>("starRow");
    // The praise is shown before the picture is loaded and the star is given after it, so a failed
    // load leaves the first without the second, and the mascot enabled.
    QTest::newRow("Moui.bmp: praise, no award") << "Moui.bmp"
                                                << "B" << kPraise << true << lit(0);
    // For a wrong answer the order is reversed: the picture comes before the verdict, so a failed
    // load leaves no text at all.
    QTest::newRow("Mnon.bmp: no feedback") << "Mnon.bmp"
                                           << "x"
                                           << "" << true << lit(0);
}

void TestExercise2::missingPictures()
{
    QFETCH(QString, missing);
    QFETCH(QString, answer);
    QFETCH(QString, said);
    QFETCH(bool, mascotEnabled);
    QFETCH(QList<int>, starRow);
    type(Form2->Memo1, QStringLiteral("b"));
    type(Form2->Memo2, answer);
    // Removed only after typing, so that the mascot click is the one step that meets the missing
    // file. Mon.bmp stays in place, as each change of a box needs it.
    QVERIFY(QFile::remove(missing));
    click(Form2->Image2);
    QCOMPARE(m_fixture->takeErrors(),
             QStringList({QStringLiteral("Impossible d'ouvrir le fichier ") + missing}));
    QCOMPARE(feedback(), said);
    QCOMPARE(Form2->Image2->isEnabled(), mascotEnabled);
    QCOMPARE(litStars(Form2), starRow);
}

// Supplies main() with a QApplication, which widgets need. The .moc include must follow the class
// because Q_OBJECT is used in a .cpp file here.
QTEST_MAIN(TestExercise2)
#include "tst_exercise2.moc"
