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
// Plays the second letter exercise from the child's side and reads the whole window back after the
// moves. A letter in Memo1 sets the expected answer in Memo3 and the case word in Label3; the
// child's answer goes into Memo2, and a click on the mascot compares the two. A right answer
// disables the mascot so that it counts once, and later questions depend on what enables it again:
// a draw, or a change that leaves both boxes empty. Most moves go through step(), which turns
// short texts such as "letter b" into keys and clicks. init() must have activated Form2 first,
// since the focus and visibility checks need it on screen.
const QString kPraise = QStringLiteral("Bravo...Bonne réponse !");
// Compared character by character, leading spaces included.
const QString kBeurk = QStringLiteral("         Beurkkk....");
const QString kPrompt = QStringLiteral("Vérifier ta réponse");
} // namespace

// The helpers find widgets by object name inside Form2, so a renamed widget breaks them at run
// time, not at compile time. init() and cleanup() surround each data row, which lets the rows of
// play() start from an empty tally.
class TestExercise2 : public QObject {
    Q_OBJECT

private slots:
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
    tk::Memo* memo(const char* name) { return child<tk::Memo>(Form2, name); }
    tk::Label* label(const char* name) { return child<tk::Label>(Form2, name); }
    tk::Image* mascot() { return child<tk::Image>(Form2, "Image2"); }
    QString feedback();
    QString stars();
    void type(const char* box, const QString& keys);
    void erase(const char* box);
    void draw(int forced);
    void step(const QString& what);
    void winUntilTheChampion();

    // Replaced for each row. A test that needs another set of files has to release this one before
    // it builds the next, as missingMonAtActivationSkipsTheOwnSteps() does.
    std::unique_ptr<ScreenSetFixture> m_fixture;
};

// Writes the pictures before Form2 is activated, because activation loads Mon.bmp and stops early
// without it.
void TestExercise2::init()
{
    m_fixture = std::make_unique<ScreenSetFixture>();
    m_fixture->writeAllPictures();
    showAndActivate(Grandipeti);
    showAndActivate(Form2);
}

// The feedback label's text when shown, "" when hidden.
QString TestExercise2::feedback()
{
    // isVisible() is also false when the window itself is hidden, so the result means something
    // only while Form2 is shown.
    tk::Label* label6 = label("Label6");
    return label6->isVisible() ? label6->caption() : QString();
}

// The star row, '*' for a lit star, '.' for a hidden one.
QString TestExercise2::stars()
{
    QString row;
    // Image3 to Image10 are the eight stars from left to right; three right answers read as
    // "***.....".
    for (int i = 3; i <= 10; ++i)
        row += child<QWidget>(Form2, qPrintable(QStringLiteral("Image%1").arg(i)))->isVisible()
                   ? QLatin1Char('*')
                   : QLatin1Char('.');
    return row;
}

// Types keys into a box: "\b" is backspace, "\r" Enter, any other
// character itself, accented letters included.
void TestExercise2::type(const char* box, const QString& keys)
{
    // The keys are sent straight to the box, whether or not it has the focus, and the focus is not
    // moved. Tests that care where the focus is set or check it themselves.
    tk::Memo* target = memo(box);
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
void TestExercise2::erase(const char* box)
{
    // Backspace removes what stands before the cursor, so with the cursor at the start it would
    // delete nothing.
    QTest::keyClick(memo(box), Qt::Key_End);
    QTest::keyClick(memo(box), Qt::Key_Backspace);
}

// "Choisir une lettre au hasard" with the random source giving `forced`
// (draw number forced + 1).
void TestExercise2::draw(int forced)
{
    // A forced 0 is draw number 1, "b"; a forced 25 is draw number 26, "A".
    m_fixture->forceDraws({forced});
    click(child<QWidget>(Form2, "SpeedButton1"));
}

// One move of the child: "letter b", "answer B", "erase letter",
// "erase answer", "check", "draw N".
void TestExercise2::step(const QString& what)
{
    // Only the first word picks the move, and the rest is its argument. The two erase moves share
    // a first word, so they are matched by the whole text.
    const QString verb = what.section(QLatin1Char(' '), 0, 0);
    const QString rest = what.section(QLatin1Char(' '), 1);
    if (verb == QLatin1String("letter"))
        type("Memo1", rest);
    else if (verb == QLatin1String("answer"))
        type("Memo2", rest);
    else if (what == QLatin1String("erase letter"))
        erase("Memo1");
    else if (what == QLatin1String("erase answer"))
        erase("Memo2");
    else if (verb == QLatin1String("check"))
        click(mascot());
    else if (verb == QLatin1String("draw"))
        draw(rest.toInt());
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + what));
}

// Right answers from an empty tally up to the seventh, each after a draw
// of "b" (draw number 1).
void TestExercise2::winUntilTheChampion()
{
    // Each round needs its own draw: it empties the answer box, which holds one character, and
    // enables the mascot that the last right answer disabled. Without it the later clicks would
    // not count.
    for (int i = 0; i < 7; ++i) {
        step(QStringLiteral("draw 0"));
        step(QStringLiteral("answer B"));
        step(QStringLiteral("check"));
    }
    // A failure here ends this helper but not the test that called it, which goes on with the
    // wrong number of stars.
    QCOMPARE(stars(), QStringLiteral("*******."));
    // The eighth answer is typed but not checked: the caller has to prepare for the dialog first,
    // then click the mascot.
    step(QStringLiteral("draw 0"));
    step(QStringLiteral("answer B"));
}

// The row names are the object names looked up in the test. A width of 0 marks a widget whose size
// is not fixed.
void TestExercise2::ownWidgetsAtTheirPlaces_data()
{
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::newRow("Memo1") << QRect(568, 172, 97, 65) << "";
    QTest::newRow("Memo2") << QRect(568, 256, 97, 65) << "";
    // Label4, Label3 and Label2 share one line: the case word goes into the gap between the other
    // two and is empty until there is a letter.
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
    // currentDataTag() is the row name, here used as the widget's name.
    QWidget* widget = child<QWidget>(Form2, QTest::currentDataTag());
    if (place.width() > 0)
        QCOMPARE(widget->geometry(), place);
    else
        QCOMPARE(widget->pos(), place.topLeft());
    // The text is read differently by kind of widget: boxes, then labels, and what remains has to
    // be a button, as the last cast is not checked.
    if (auto* box = qobject_cast<tk::Memo*>(widget))
        QCOMPARE(box->text(), text);
    else if (auto* l = qobject_cast<tk::Label*>(widget))
        QCOMPARE(l->caption(), text);
    else
        QCOMPARE(qobject_cast<QAbstractButton*>(widget)->text(), text);
}

void TestExercise2::firstDisplay()
{
    QVERIFY(label("Label4")->isVisible());
    QCOMPARE(label("Label3")->caption(), QString());
    QVERIFY(label("Label2")->isVisible());
    QVERIFY(label("Label8")->isHidden());
    // Button1 and Memo3 belong to the window but are kept from the child; Memo3 holds the expected
    // answer.
    QVERIFY(child<QPushButton>(Form2, "Button1")->isHidden());
    QVERIFY(memo("Memo3")->isHidden());
    QVERIFY(mascot()->isEnabled());
    QCOMPARE(mascot()->source(), QStringLiteral("Mon.bmp"));
    QCOMPARE(mascot()->toolTip(), QStringLiteral("Click dessus pour vérifier ta réponse"));
    QCOMPARE(feedback(), QString());
    QCOMPARE(stars(), QStringLiteral("........"));
    // The limit of one character is why a new letter or answer needs the old one erased first.
    QCOMPARE(memo("Memo1")->maxLength(), 1);
    QCOMPARE(memo("Memo2")->maxLength(), 1);
    QCOMPARE(memo("Memo1")->font().pixelSize(), 48);
    QCOMPARE(memo("Memo2")->font().pixelSize(), 48);
    QCOMPARE(memo("Memo1")->palette().color(QPalette::Text), QColor(Qt::blue));
    QCOMPARE(memo("Memo2")->palette().color(QPalette::Text), QColor(Qt::red));
    // The application's focus widget is asked, not the form's, so this holds only when Form2 is
    // the active window.
    QCOMPARE(QApplication::focusWidget(), memo("Memo1"));
    QTest::keyClick(memo("Memo1"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), memo("Memo2"));
}

// The prompt column is what separates the two boxes: in Memo1 even a refused key shows Label8, in
// Memo2 not even an accepted one does.
void TestExercise2::keyFilters_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("prompt");

    QTest::newRow("letter box takes a small letter") << "Memo1"
                                                     << "k"
                                                     << "k" << true;
    QTest::newRow("letter box takes a capital") << "Memo1"
                                                << "K"
                                                << "K" << true;
    QTest::newRow("rejected digit still prompts") << "Memo1"
                                                  << "7"
                                                  << "" << true;
    QTest::newRow("rejected space still prompts") << "Memo1"
                                                  << " "
                                                  << "" << true;
    QTest::newRow("rejected accent still prompts") << "Memo1"
                                                   << "é"
                                                   << "" << true;
    QTest::newRow("rejected punctuation still prompts") << "Memo1"
                                                        << "?"
                                                        << "" << true;
    // The key press shows the prompt, then the change to an empty box hides it again, so the last
    // event decides.
    QTest::newRow("letter then backspace hides the prompt") << "Memo1"
                                                            << "k\b"
                                                            << "" << false;
    QTest::newRow("one character at most") << "Memo1"
                                           << "kz"
                                           << "k" << true;
    QTest::newRow("answer box takes a letter") << "Memo2"
                                               << "k"
                                               << "k" << false;
    QTest::newRow("answer box drops a digit") << "Memo2"
                                              << "7"
                                              << "" << false;
    QTest::newRow("answer box drops an accent") << "Memo2"
                                                << "à"
                                                << "" << false;
    QTest::newRow("answer box drops Enter") << "Memo2"
                                            << "\r"
                                            << "" << false;
    QTest::newRow("answer box backspace") << "Memo2"
                                          << "k\b"
                                          << "" << false;
}

// Memo1KeyPress shows the check prompt for every key, let through or not;
// Memo2KeyPress never does.
void TestExercise2::keyFilters()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(bool, prompt);
    type(qPrintable(box), keys);
    tk::Memo* target = memo(qPrintable(box));
    QCOMPARE(target->text(), text);
    QCOMPARE(label("Label8")->isVisible(), prompt);
    if (prompt)
        QCOMPARE(label("Label8")->caption(), kPrompt);
}

// The rows give the moves, then the case word, expected answer, face, verdict, Label7, mascot and
// stars. The later ones follow the mascot through deletions in different orders, since that
// decides whether a next answer can count.
void TestExercise2::play_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("caseWord");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("reward");
    QTest::addColumn<bool>("mascotEnabled");
    QTest::addColumn<QString>("starRow");

    const QString none;
    const QString right = kPraise;
    const QString wrong = kBeurk;
    using L = QStringList;
    // clang-format off
    QTest::newRow("b expects B")
        << L{"letter b", "answer B", "check"}
        << "majuscule" << "B" << "Moui.bmp" << right << true << false << "*.......";
    QTest::newRow("b rejects b")
        << L{"letter b", "answer b", "check"}
        << "majuscule" << "B" << "Mnon.bmp" << wrong << false << true << "........";
    QTest::newRow("Q expects q")
        << L{"letter Q", "answer q", "check"}
        << "minuscule" << "q" << "Moui.bmp" << right << true << false << "*.......";
    QTest::newRow("Q rejects Q")
        << L{"letter Q", "answer Q", "check"}
        << "minuscule" << "q" << "Mnon.bmp" << wrong << false << true << "........";
    // Editing the answer takes back the verdict and the face but leaves the question: the expected
    // "B" stays.
    QTest::newRow("changing the answer clears the verdict")
        << L{"letter b", "answer x", "check", "erase answer"}
        << "majuscule" << "B" << "Mon.bmp" << none << false << true << "........";
    QTest::newRow("a wrong answer can be corrected")
        << L{"letter b", "answer x", "check", "erase answer", "answer B", "check"}
        << "majuscule" << "B" << "Moui.bmp" << right << true << false << "*.......";
    // A wrong answer leaves the mascot enabled, so the same answer can be judged again with the
    // same result and no star.
    QTest::newRow("a wrong answer checked twice")
        << L{"letter b", "answer x", "check", "check"}
        << "majuscule" << "B" << "Mnon.bmp" << wrong << false << true << "........";
    QTest::newRow("no answer: nothing judged")
        << L{"letter b", "check"}
        << "majuscule" << "B" << "Mon.bmp" << none << false << true << "........";
    // An answer without a letter has nothing to be compared with, so the click gives no verdict
    // instead of a wrong one.
    QTest::newRow("no expected answer yet: nothing judged")
        << L{"answer B", "check"}
        << "" << "" << "Mon.bmp" << none << false << true << "........";
    // The second click reaches a disabled mascot; were it still enabled, the same answer would
    // light a second star.
    QTest::newRow("counted: the mascot stays disabled")
        << L{"letter b", "answer B", "check", "check"}
        << "majuscule" << "B" << "Moui.bmp" << right << true << false << "*.......";
    // The letter is still in its box when the answer changes, so the boxes are never both empty
    // and the retyped "B" cannot count twice.
    QTest::newRow("counted, a changed answer keeps the mascot disabled")
        << L{"letter b", "answer B", "check", "erase answer", "answer B", "check"}
        << "majuscule" << "B" << "Mon.bmp" << none << false << false << "*.......";
    // When the letter goes, the answer is still in its box, so the mascot stays disabled although
    // both boxes end up empty.
    QTest::newRow("counted, letter deleted first: still disabled")
        << L{"letter b", "answer B", "check", "erase letter"}
        << "majuscule" << "B" << "Mon.bmp" << none << false << false << "*.......";
    // The new question is set, with "C" expected, but the click is lost on the disabled mascot:
    // one star, the neutral face and no verdict.
    QTest::newRow("counted, letter deleted first, new letter: still disabled")
        << L{"letter b", "answer B", "check", "erase letter", "letter c", "answer C", "check"}
        << "majuscule" << "C" << "Mon.bmp" << none << false << false << "*.......";
    // The same two deletions in the other order: the answer is already gone when the letter goes,
    // so that change finds both boxes empty and enables the mascot.
    QTest::newRow("counted, answer deleted first, then letter: enabled")
        << L{"letter b", "answer B", "check", "erase answer", "erase letter"}
        << "majuscule" << "B" << "Mon.bmp" << none << false << true << "*.......";
    QTest::newRow("counted, answer then letter deleted, next answer counts")
        << L{"letter b", "answer B", "check", "erase answer", "erase letter",
             "letter c", "answer C", "check"}
        << "majuscule" << "C" << "Moui.bmp" << right << true << false << "**......";
    // A draw enables the mascot whatever the boxes held, unlike a typed letter.
    QTest::newRow("counted, a draw enables the mascot")
        << L{"letter b", "answer B", "check", "draw 25"}
        << "minuscule" << "a" << "Mon.bmp" << none << false << true << "*.......";
    QTest::newRow("counted, after a draw the next answer counts")
        << L{"letter b", "answer B", "check", "draw 25", "answer a", "check"}
        << "minuscule" << "a" << "Moui.bmp" << right << true << false << "**......";
    // The expected "B" outlives the letter that set it, so the answer is judged right with an
    // empty letter box.
    QTest::newRow("deleting the letter keeps the expected answer")
        << L{"letter b", "erase letter", "answer B", "check"}
        << "majuscule" << "B" << "Moui.bmp" << right << true << false << "*.......";
    QTest::newRow("a new letter empties the answer")
        << L{"letter b", "answer x", "check", "erase letter", "letter Z"}
        << "minuscule" << "z" << "Mon.bmp" << none << false << true << "........";
    // clang-format on
}

void TestExercise2::play()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, caseWord);
    QFETCH(QString, expected);
    QFETCH(QString, face);
    QFETCH(QString, said);
    QFETCH(bool, reward);
    QFETCH(bool, mascotEnabled);
    QFETCH(QString, starRow);

    // The moves build on each other within a row. An unknown one is recorded as a failure by
    // step(), but the moves after it still run.
    for (const QString& s : steps)
        step(s);
    QCOMPARE(label("Label3")->caption(), caseWord);
    QCOMPARE(memo("Memo3")->text(), expected);
    QCOMPARE(mascot()->source(), face);
    QCOMPARE(feedback(), said);
    QCOMPARE(label("Label7")->isVisible(), reward);
    QCOMPARE(mascot()->isEnabled(), mascotEnabled);
    QCOMPARE(stars(), starRow);
    QVERIFY(m_fixture->errors.isEmpty());
}

void TestExercise2::drawPreparesTheAnswer()
{
    type("Memo1", QStringLiteral("b"));
    type("Memo2", QStringLiteral("B"));
    click(mascot());
    // Confirms that the mascot is disabled and the prompt gone, or the checks after the draw would
    // prove nothing.
    QVERIFY(!mascot()->isEnabled());
    QVERIFY(label("Label8")->isHidden());

    // Draw number 1 is "b" again: still a fresh question.
    draw(0);
    QCOMPARE(memo("Memo1")->text(), QStringLiteral("b"));
    QCOMPARE(memo("Memo2")->text(), QString());
    QCOMPARE(memo("Memo3")->text(), QStringLiteral("B"));
    QCOMPARE(label("Label3")->caption(), QStringLiteral("majuscule"));
    QVERIFY(mascot()->isEnabled());
    QVERIFY(label("Label8")->isVisible());
    QCOMPARE(feedback(), QString());
    QVERIFY(label("Label7")->isHidden());
    // After a draw the focus goes to the answer box, as the letter is already given.
    QCOMPARE(QApplication::focusWidget(), memo("Memo2"));

    // The child types the answer straight away, where the focus is.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("B"));
    click(mascot());
    QCOMPARE(feedback(), kPraise);
    // The second star shows that the repeated "b" was counted as a new question.
    QCOMPARE(stars(), QStringLiteral("**......"));
}

// The letter box and the answer box both hold a character when the letter
// changes; the answer box is emptied only after the mascot test.
void TestExercise2::letterChangeEmptiesTheAnswerAfterTheMascotTest()
{
    type("Memo1", QStringLiteral("b"));
    type("Memo2", QStringLiteral("B"));
    click(mascot());
    QVERIFY(!mascot()->isEnabled());
    // Puts the focus in the answer box, so that finding it in Memo1 afterwards is the work of the
    // change and not of the earlier typing; erase() does not move it.
    memo("Memo2")->setFocus();
    erase("Memo1");
    QCOMPARE(memo("Memo1")->text(), QString());
    QCOMPARE(memo("Memo2")->text(), QString());
    QVERIFY(!mascot()->isEnabled());
    QVERIFY(label("Label8")->isHidden());
    QCOMPARE(QApplication::focusWidget(), memo("Memo1"));
    // A rejected key changes nothing; a new letter is not an empty box; only
    // a change that leaves both boxes empty enables the mascot.
    type("Memo1", QStringLiteral("1"));
    QVERIFY(!mascot()->isEnabled());
    type("Memo1", QStringLiteral("d"));
    QVERIFY(!mascot()->isEnabled());
    // This time the answer box was already empty when the letter went, so the deletion finds both
    // empty.
    erase("Memo1");
    QVERIFY(mascot()->isEnabled());
}

void TestExercise2::letterStyleOnBothBoxes()
{
    // SpeedButton3 has to come first, since SpeedButton2 is disabled when the window opens. The
    // face changes on both boxes while the size stays at 48 pixels.
    click(child<QWidget>(Form2, "SpeedButton3"));
    QCOMPARE(memo("Memo1")->fontFace(), QString(tk::face::cotillion));
    QCOMPARE(memo("Memo2")->fontFace(), QString(tk::face::cotillion));
    QCOMPARE(memo("Memo1")->font().pixelSize(), 48);
    QCOMPARE(memo("Memo2")->font().pixelSize(), 48);
    click(child<QWidget>(Form2, "SpeedButton2"));
    QCOMPARE(memo("Memo1")->fontFace(), QString(tk::face::times));
    QCOMPARE(memo("Memo2")->fontFace(), QString(tk::face::times));
}

// Coming back resets part of the window only. The letter, the answer, the expected answer, the
// verdict and the disabled mascot stay; the case word, the prompt and the lit stars go.
void TestExercise2::sommaireKeepsTheQuestionButEmptiesTheCaseWord()
{
    type("Memo1", QStringLiteral("b"));
    type("Memo2", QStringLiteral("B"));
    click(mascot());
    QVERIFY(!mascot()->isEnabled());

    click(child<QWidget>(Form2, "SpeedButton4"));
    QVERIFY(Form2->isHidden());
    showAndActivate(Grandipeti);
    showAndActivate(Form2);

    QCOMPARE(memo("Memo1")->text(), QStringLiteral("b"));
    QCOMPARE(memo("Memo2")->text(), QStringLiteral("B"));
    QCOMPARE(memo("Memo3")->text(), QStringLiteral("B"));
    QVERIFY(!mascot()->isEnabled());
    QCOMPARE(label("Label3")->caption(), QString());
    QVERIFY(label("Label8")->isHidden());
    QCOMPARE(stars(), QStringLiteral("........"));
    QCOMPARE(feedback(), kPraise);

    // The case word comes back with the next letter.
    erase("Memo2");
    erase("Memo1");
    type("Memo1", QStringLiteral("G"));
    QCOMPARE(label("Label3")->caption(), QStringLiteral("minuscule"));
    QVERIFY(label("Label8")->isVisible());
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
    // The casts give both branches one type, as the two windows are of different classes and their
    // pointers do not convert to each other.
    tk::Form* from = fromExercise2 ? static_cast<tk::Form*>(Form2) : static_cast<tk::Form*>(Form1);
    // Form2 was activated last, so exercise 1 has to be brought forward before its button is
    // clicked.
    activate(from);
    click(child<QWidget>(from, "SpeedButton4"));
    QVERIFY(Form1->isHidden());
    QVERIFY(Form2->isHidden());
    QVERIFY(Grandipeti->isVisible());
}

// The window's own activation steps come after the mascot picture: when it
// cannot be shown they do not run.
void TestExercise2::missingMonAtActivationSkipsTheOwnSteps()
{
    // The old fixture goes before the new one is built, and this time no pictures are written, so
    // the first activation already finds Mon.bmp missing.
    m_fixture.reset();
    m_fixture = std::make_unique<ScreenSetFixture>();
    showAndActivate(Grandipeti);
    showAndActivate(Form2);
    QCOMPARE(m_fixture->takeErrors(), QStringList({"Impossible d'ouvrir le fichier Mon.bmp"}));
    // These are the values of the layout: the prompt shown, "majuscule" as the case word and eight
    // lit stars, which a complete activation would have cleared.
    QVERIFY(label("Label8")->isVisible());
    QCOMPARE(label("Label3")->caption(), QStringLiteral("majuscule"));
    QCOMPARE(stars(), QStringLiteral("********"));
}

void TestExercise2::championRecommencer()
{
    winUntilTheChampion();
    QString dialogClass;
    QString starsBehind;
    // Set up before the click, because the dialog is modal and has to be answered while the click
    // is still being handled. The two strings are filled by then and compared afterwards.
    whenModalOpens([&](QWidget* dialog) {
        dialogClass = QString::fromLatin1(dialog->metaObject()->className());
        starsBehind = stars();
        child<QPushButton>(dialog, "OKBtn")->click();
    });
    click(mascot());
    QCOMPARE(dialogClass, QStringLiteral("TOKBottomDlg2"));
    // The eighth star is lit before the dialog opens; the button in it then empties the row.
    QCOMPARE(starsBehind, QStringLiteral("********"));

    QCOMPARE(stars(), QStringLiteral("........"));
    QCOMPARE(memo("Memo1")->text(), QString());
    QCOMPARE(memo("Memo2")->text(), QString());
    QCOMPARE(memo("Memo3")->text(), QString());
    QCOMPARE(memo("Memo4")->text(), QString());
    QCOMPARE(mascot()->source(), QStringLiteral("Mon.bmp"));
    QVERIFY(mascot()->isEnabled());
    QVERIFY(label("Label8")->isHidden());
    QCOMPARE(feedback(), QString());
    QVERIFY(label("Label7")->isHidden());
    // The dialog may have left another window active, and the application's focus widget is only
    // meaningful once Form2 is active again.
    activate(Form2);
    QCOMPARE(QApplication::focusWidget(), memo("Memo1"));

    // A fresh start: the next right answer lights the first star again.
    type("Memo1", QStringLiteral("m"));
    type("Memo2", QStringLiteral("M"));
    click(mascot());
    QCOMPARE(stars(), QStringLiteral("*......."));
}

void TestExercise2::championClosedWithoutRecommencer()
{
    winUntilTheChampion();
    bool closed = false;
    whenModalOpens([&](QWidget* dialog) {
        dialog->close();
        closed = true;
    });
    click(mascot());
    QVERIFY(closed);

    // Closing the dialog by itself resets nothing: the full row, the eight marks and the praise
    // stay, and the mascot is enabled again beside the right-answer face.
    QCOMPARE(stars(), QStringLiteral("********"));
    QCOMPARE(memo("Memo4")->text(), QStringLiteral("11111111"));
    QVERIFY(mascot()->isEnabled());
    QCOMPARE(mascot()->source(), QStringLiteral("Moui.bmp"));
    QCOMPARE(feedback(), kPraise);
    QVERIFY(label("Label7")->isVisible());
    QVERIFY(label("Label8")->isVisible());

    // The same right answer is judged again: counted, no dialog, no star.
    click(mascot());
    // The tally holds at eight marks, yet the answer is treated as counted: the mascot is disabled
    // and the prompt hidden, as after an ordinary right answer.
    QCOMPARE(memo("Memo4")->text(), QStringLiteral("11111111"));
    QVERIFY(!mascot()->isEnabled());
    QVERIFY(label("Label8")->isHidden());
    QCOMPARE(feedback(), kPraise);
    QCOMPARE(stars(), QStringLiteral("********"));
}

// Each change of a box stops at the neutral face when Mon.bmp is gone.
void TestExercise2::missingMonStopsTheChanges()
{
    type("Memo1", QStringLiteral("b"));
    type("Memo2", QStringLiteral("x"));
    // Checked while the pictures are complete, so a wrong verdict is on display for the failed
    // changes to leave standing.
    click(mascot());
    // The bare name works because the working directory is the fixture's folder; in another
    // directory the removal fails and the test stops here.
    QVERIFY(QFile::remove(QStringLiteral("Mon.bmp")));
    const QString error = QStringLiteral("Impossible d'ouvrir le fichier Mon.bmp");

    erase("Memo2");
    QCOMPARE(m_fixture->takeErrors(), QStringList({error}));
    QCOMPARE(feedback(), kBeurk);

    erase("Memo1");
    type("Memo1", QStringLiteral("Q"));
    // Two errors, one for the deletion and one for "Q". The earlier one is not among them, as
    // takeErrors() also empties the list.
    QCOMPARE(m_fixture->takeErrors(), QStringList({error, error}));
    // A completed change to "Q" would have set "q" and "minuscule"; the values from "b" show that
    // it stopped before that.
    QCOMPARE(memo("Memo3")->text(), QStringLiteral("B"));
    QCOMPARE(label("Label3")->caption(), QStringLiteral("majuscule"));
}

void TestExercise2::missingPictures_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("mascotEnabled");
    QTest::addColumn<QString>("starRow");
    // The praise is shown before the picture is loaded, and the star and the disabling of the
    // mascot come after it, so the answer can be checked again.
    QTest::newRow("Moui.bmp: praise, no award") << "Moui.bmp"
                                                << "B" << kPraise << true << "........";
    // For a wrong answer the picture comes before the verdict, so the failure leaves no feedback
    // at all.
    QTest::newRow("Mnon.bmp: no feedback") << "Mnon.bmp"
                                           << "x"
                                           << "" << true << "........";
}

void TestExercise2::missingPictures()
{
    QFETCH(QString, missing);
    QFETCH(QString, answer);
    QFETCH(QString, said);
    QFETCH(bool, mascotEnabled);
    QFETCH(QString, starRow);
    type("Memo1", QStringLiteral("b"));
    type("Memo2", answer);
    // Removed after both boxes are filled, so the click on the mascot is the first step that needs
    // the picture.
    QVERIFY(QFile::remove(missing));
    click(mascot());
    QCOMPARE(m_fixture->takeErrors(),
             QStringList({QStringLiteral("Impossible d'ouvrir le fichier ") + missing}));
    QCOMPARE(feedback(), said);
    QCOMPARE(mascot()->isEnabled(), mascotEnabled);
    QCOMPARE(stars(), starRow);
}

QTEST_MAIN(TestExercise2)
#include "tst_exercise2.moc"
