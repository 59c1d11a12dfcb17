// SPDX-License-Identifier: GPL-3.0-or-later
// The on-screen letter keyboard: its keys type through the box's typed-key
// path, show what they type, keep the caret in the box, and show when a
// finger touches the window or the teacher asks; in exercises 2, 3 and 4 it
// covers nothing the child reads or uses, and each can be played to its
// champion dialog with it alone.
#include "frame/Bravo2.h"
#include "letters/Pegra11.h"
#include "menu/Grapi.h"
#include "speech/Phrases.h"
#include "support/RecordingVoice.h"
#include "support/ScreenSetFixture.h"
#include "support/SentenceRecords.h"
#include "toolkit/LetterKeyboard.h"
#include "toolkit/Memo.h"
#include "toolkit/Zoom.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QAccessible>
#include <QApplication>
#include <QPointingDevice>
#include <QtTest>

using namespace testing;

namespace {

// What a test presses: a letter, '\b' for the erase key, '^' for the case
// key, ' ' for the space bar.
void press(tk::LetterKeyboard* keyboard, const QString& keys)
{
    for (QChar key : keys) {
        if (key == QLatin1Char('\b'))
            click(keyboard->eraseKey());
        else if (key == QLatin1Char('^'))
            click(keyboard->caseKey());
        else if (key == QLatin1Char(' '))
            click(keyboard->spaceBar());
        else
            click(keyboard->letterKey(key));
    }
}

// Types the text with the keys, as a child does: the case key pressed
// whenever the next letter is in the other case. Each key shows the letter
// it types.
void typeWithKeys(tk::LetterKeyboard* keyboard, const QString& text)
{
    for (QChar c : text) {
        if (c == QLatin1Char(' ')) {
            QVERIFY(keyboard->spaceBar());
            click(keyboard->spaceBar());
            continue;
        }
        if (c.isUpper() != keyboard->capitals())
            click(keyboard->caseKey());
        tk::SpeedButton* key = keyboard->letterKey(c);
        QVERIFY(key);
        QCOMPARE(key->text(), QString(c));
        click(key);
    }
}

// A tap of one finger at the middle of the widget.
void tap(QWidget* widget)
{
    static QPointingDevice* finger = QTest::createTouchDevice();
    const QPoint at = widget->rect().center();
    QWidget* window = widget->window();
    QTest::touchEvent(window, finger).press(0, widget->mapTo(window, at), window);
    QTest::touchEvent(window, finger).release(0, widget->mapTo(window, at), window);
}

// The widgets of an exercise window that the keyboard must leave in view:
// the item, the answer box, the check, the feedback and reward labels, the
// star row, "Sommaire", and the window's own prompts.
QList<QWidget*> keptInView(ExerciseFrame* window)
{
    QList<QWidget*> kept{window->Panel1,       window->Label6,       window->Label7,
                         window->SpeedButton2, window->SpeedButton3, window->SpeedButton4};
    for (tk::Image* star : window->stars())
        kept << star;
    if (auto* form2 = qobject_cast<TForm2*>(window))
        kept << form2->Memo1 << form2->Memo2 << form2->Label2 << form2->Label3 << form2->Label4
             << form2->Label5 << form2->Label8 << form2->SpeedButton1;
    if (auto* typed = qobject_cast<TypedAnswerFrame*>(window))
        kept << typed->Memo1 << typed->Memo2 << typed->Label8 << typed->Button2;
    if (auto* form111 = qobject_cast<TForm111*>(window))
        kept << form111->Label2 << form111->Label3;
    return kept;
}

// Where a widget lies in its window's layout.
QRect inLayout(ExerciseFrame* window, QWidget* widget)
{
    return QRect(widget->mapTo(window->content(), QPoint(0, 0)), widget->size());
}

} // namespace

class TestKeyboard : public FixtureSuite {
    Q_OBJECT

private slots:
    void keysTypeAsKeyPresses_data();
    void keysTypeAsKeyPresses();
    void keysShowWhatTheyType();
    void caretStaysInTheBox();
    void keysTypeWhereTheCaretWasLast();
    void aFingerShowsItAMouseDoesNot();
    void keysHeardAsTypedKeys();

    void throughEachWindowsFilterAndLength_data();
    void throughEachWindowsFilterAndLength();
    void coversNothingTheChildReadsOrUses_data();
    void coversNothingTheChildReadsOrUses();
    void whenItShows_data();
    void whenItShows();
    void playedToTheChampionWithTheKeysAlone_data();
    void playedToTheChampionWithTheKeysAlone();

private:
    // The teacher's choice for the length of a test.
    struct AtEveryOpening {
        explicit AtEveryOpening(bool shown) { tk::setKeyboardAtEveryOpening(shown); }
        ~AtEveryOpening() { tk::setKeyboardAtEveryOpening(false); }
    };
    // A plain form with a box and a keyboard that types into it.
    struct Bench {
        std::unique_ptr<tk::Form> form;
        tk::Memo* box = nullptr;
        tk::Memo* other = nullptr;
        tk::LetterKeyboard* keyboard = nullptr;
    };
    static Bench bench()
    {
        Bench made;
        plainForm(made.form);
        made.form->resize(400, 300);
        made.box = new tk::Memo(made.form.get(), QStringLiteral("Box"));
        made.box->setGeometry(10, 10, 200, 40);
        made.other = new tk::Memo(made.form.get(), QStringLiteral("Other"));
        made.other->setGeometry(10, 60, 200, 40);
        made.keyboard = new tk::LetterKeyboard(made.form.get(), QStringLiteral("Clavier"), true);
        made.keyboard->setGeometry(10, 110, 352, 170);
        made.keyboard->setTargets({made.box, made.other});
        made.keyboard->show();
        made.form->show();
        made.box->setFocus();
        return made;
    }
    void open(ExerciseFrame* window)
    {
        writeItems();
        showAndActivate(Grandipeti);
        showAndActivate(window);
    }
    // The word list and the sentence file: one word, one sentence.
    void writeItems()
    {
        m_fixture->writeFile(QStringLiteral("Mot.txt"), "un\r\ndeux\r\ntrois\r\nchat\r\n");
        m_fixture->writeFile(QStringLiteral("adresse.adr"),
                             sentenceRecord("le chat de paul", "Le chat de Paul"));
    }
    // Shows the window's item: a letter drawn, a word, a sentence.
    void showItem(ExerciseFrame* window);
};

void TestKeyboard::keysTypeAsKeyPresses_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("refused"); // what the box's key hook refuses
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hookSaw");
    QTest::addColumn<int>("changes");

    QTest::newRow("small letters") << "az"
                                   << "" << 0 << false << "az"
                                   << "az" << 2;
    QTest::newRow("capitals") << "^az"
                              << "" << 0 << false << "AZ"
                              << "AZ" << 2;
    QTest::newRow("back to small") << "^a^z"
                                   << "" << 0 << false << "Az"
                                   << "Az" << 2;
    QTest::newRow("space") << "a b"
                           << "" << 0 << false << "a b"
                           << "a b" << 3;
    QTest::newRow("erase") << "az\b"
                           << "" << 0 << false << "a"
                           << "az\b" << 3;
    QTest::newRow("erase on empty") << "\b"
                                    << "" << 0 << false << ""
                                    << "\b" << 0;
    QTest::newRow("refused by the hook") << "abc"
                                         << "b" << 0 << false << "ac"
                                         << "abc" << 2;
    QTest::newRow("erase refused") << "a\b"
                                   << "\b" << 0 << false << "a"
                                   << "a\b" << 1;
    QTest::newRow("maximum length") << "azer"
                                    << "" << 2 << false << "az"
                                    << "azer" << 2;
    QTest::newRow("read-only") << "az"
                               << "" << 0 << true << ""
                               << "az" << 0;
}

void TestKeyboard::keysTypeAsKeyPresses()
{
    QFETCH(QString, keys);
    QFETCH(QString, refused);
    QFETCH(int, maxLength);
    QFETCH(bool, readOnly);
    Bench made = bench();
    QString hookSaw;
    int changes = 0;
    made.box->onKeyPress = [&](QChar& key) {
        hookSaw += key;
        if (refused.contains(key))
            key = QChar(tk::Memo::kNoInsert);
    };
    made.box->onChange = [&] { ++changes; };
    made.box->setMaxLength(maxLength);
    made.box->setReadOnly(readOnly);
    press(made.keyboard, keys);
    QTEST(made.box->text(), "text");
    QTEST(hookSaw, "hookSaw");
    QTEST(changes, "changes");
    QCOMPARE(made.other->text(), QString());
}

void TestKeyboard::keysShowWhatTheyType()
{
    Bench made = bench();
    tk::LetterKeyboard* keyboard = made.keyboard;
    // Row by row, left to right: the French keyboard's letters.
    QList<tk::SpeedButton*> letters = keyboard->keys().mid(0, 26);
    std::sort(letters.begin(), letters.end(), [](QWidget* a, QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QString order;
    for (tk::SpeedButton* key : letters)
        order += key->text();
    QCOMPARE(order, QStringLiteral("azertyuiopqsdfghjklmwxcvbn"));
    QCOMPARE(keyboard->caseKey()->accessibleName(), QStringLiteral("Majuscules"));
    click(keyboard->caseKey());
    QVERIFY(keyboard->capitals());
    for (tk::SpeedButton* key : keyboard->keys().mid(0, 26)) {
        QVERIFY(key->text().at(0).isUpper());
        QCOMPARE(key->accessibleName(), key->text());
    }
    QCOMPARE(keyboard->caseKey()->accessibleName(), QStringLiteral("Minuscules"));
    // Push buttons on the accessibility bus, named by what they type.
    for (tk::SpeedButton* key : keyboard->keys()) {
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(key);
        QVERIFY(told);
        QCOMPARE(told->role(), QAccessible::Button);
        QCOMPARE(told->text(QAccessible::Name), key->accessibleName());
    }
    QCOMPARE(keyboard->eraseKey()->accessibleName(), QStringLiteral("Effacer"));
    QCOMPARE(keyboard->spaceBar()->accessibleName(), QStringLiteral("Espace"));
    // Each key is wide enough for a finger: some 9 mm on a 15.6-inch screen
    // of 1920 x 1080, drawn there 1.6875 times the layout's size.
    for (tk::SpeedButton* key : keyboard->keys())
        QVERIFY2(key->width() * 1.6875 >= 50 && key->height() * 1.6875 >= 50,
                 qPrintable(key->objectName()));
}

void TestKeyboard::caretStaysInTheBox()
{
    Bench made = bench();
    QApplication::setActiveWindow(made.form.get());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(made.box));
    press(made.keyboard, QStringLiteral("a^b"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(made.box));
    QCOMPARE(made.box->textCursor().position(), 2);
    // Tab reaches the keys, and Space presses the one with the focus, which
    // keeps it.
    tk::SpeedButton* key = made.keyboard->letterKey(QLatin1Char('c'));
    key->setFocus(Qt::TabFocusReason);
    QTest::keyClick(key, Qt::Key_Space);
    QTest::keyClick(key, Qt::Key_Space);
    QCOMPARE(made.box->text(), QStringLiteral("aBCC"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(key));
}

void TestKeyboard::keysTypeWhereTheCaretWasLast()
{
    Bench made = bench();
    QApplication::setActiveWindow(made.form.get());
    press(made.keyboard, QStringLiteral("a"));
    made.other->setFocus();
    press(made.keyboard, QStringLiteral("b"));
    // The focus elsewhere than in a box: the last box still takes the keys.
    made.keyboard->letterKey(QLatin1Char('c'))->setFocus(Qt::TabFocusReason);
    press(made.keyboard, QStringLiteral("c"));
    QCOMPARE(made.box->text(), QStringLiteral("a"));
    QCOMPARE(made.other->text(), QStringLiteral("bc"));
}

void TestKeyboard::aFingerShowsItAMouseDoesNot()
{
    Bench made = bench();
    made.keyboard->hide();
    made.keyboard->showOnTouch();
    QVERIFY(!made.keyboard->shownAtOpening());
    click(made.box);
    click(made.form.get());
    QVERIFY(made.keyboard->isHidden());
    tap(made.box);
    QVERIFY(made.keyboard->isVisible());
    QVERIFY(made.keyboard->shownAtOpening());
    // The finger's tap is one click: the caret went into the box it touched.
    made.keyboard->hide();
    tap(made.other);
    QVERIFY(made.keyboard->isVisible());
    QCOMPARE(made.keyboard->target(), made.other);
}

void TestKeyboard::keysHeardAsTypedKeys()
{
    // The windows listen for the voice's events when it is on as they are
    // made.
    QStringList said;
    m_fixture.reset();
    speech::setVoice(std::make_unique<RecordingVoice>(&said));
    const std::unique_ptr<void, void (*)(void*)> voiceOff(&said,
                                                          [](void*) { speech::setVoice(nullptr); });
    m_fixture = std::make_unique<ScreenSetFixture>();
    m_fixture->writeAllPictures();
    AtEveryOpening asked(true);
    open(Form111);
    showItem(Form111);
    // The task tells how the keys on the screen make a capital, not the
    // shift key of a keyboard the child does not have.
    QVERIFY2(said.last().endsWith(
                 QStringLiteral("Pour une majuscule, touche d'abord la touche A B C du clavier à "
                                "l'écran.")),
             qPrintable(said.last()));
    said.clear();
    press(Form111->Keyboard, QStringLiteral("^c\b"));
    QCOMPARE(said, (QStringList{speech::phrase(speech::Event::letterTyped, QStringLiteral("C")),
                                speech::phrase(speech::Event::letterTyped, QString(QChar(8)))}));
    // The pointer on a key says it, once.
    said.clear();
    hover(Form111->Keyboard->letterKey(QLatin1Char('h')));
    hover(Form111->Keyboard->letterKey(QLatin1Char('h')), QPoint(2, 2));
    hover(Form111->Keyboard->caseKey());
    QCOMPARE(said, (QStringList{speech::letterName(QLatin1Char('H'), speech::Case::said),
                                QStringLiteral("Les touches en minuscules")}));
}

void TestKeyboard::throughEachWindowsFilterAndLength_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("answer");

    QTest::newRow("exercise 2: one letter") << "Form2"
                                            << "ab"
                                            << "a";
    QTest::newRow("exercise 2: erased") << "Form2"
                                        << "a\b^b"
                                        << "B";
    QTest::newRow("exercise 3: six letters") << "Form111"
                                             << "azertyu"
                                             << "azerty";
    QTest::newRow("exercise 4: a sentence") << "Form1111"
                                            << "^l^e chat"
                                            << "Le chat";
}

void TestKeyboard::throughEachWindowsFilterAndLength()
{
    QFETCH(QString, window);
    QFETCH(QString, keys);
    ExerciseFrame* exercise = exerciseWindow(window);
    AtEveryOpening asked(true);
    open(exercise);
    showItem(exercise);
    auto* answerBox = child<tk::Memo>(exercise, "Memo2");
    answerBox->setFocus();
    press(exercise->Keyboard, keys);
    QTEST(answerBox->text(), "answer");
    // Only the sentence window has a space bar: the others take no space.
    QCOMPARE(exercise->Keyboard->spaceBar() != nullptr, window == QLatin1String("Form1111"));
    // Once the answer is right, the box takes no more letters, from the keys
    // as from the keyboard.
    if (window != QLatin1String("Form2")) {
        auto* typed = static_cast<TypedAnswerFrame*>(exercise);
        answerBox->setText(typed->Memo3->text());
        click(exercise->Image2);
        QVERIFY(exercise->Label7->isVisible());
        press(exercise->Keyboard, QStringLiteral("a"));
        QCOMPARE(answerBox->text(), typed->Memo3->text());
    }
}

void TestKeyboard::coversNothingTheChildReadsOrUses_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("exercise 2") << "Form2";
    QTest::newRow("exercise 3") << "Form111";
    QTest::newRow("exercise 4") << "Form1111";
}

void TestKeyboard::coversNothingTheChildReadsOrUses()
{
    QFETCH(QString, window);
    ExerciseFrame* exercise = exerciseWindow(window);
    AtEveryOpening asked(true);
    open(exercise);
    showItem(exercise);
    // Everything shown at once, each label with its longest text. The layout
    // is the same at every screen size: the windows are drawn larger as a
    // whole.
    exercise->Memo4->setText(fullTally());
    for (const QString& caption :
         {QStringLiteral("Bravo...Bonne réponse !"), QStringLiteral("         Beurkkk...."),
          QStringLiteral("    Beurkkk....")}) {
        exercise->Label6->setCaption(caption);
        exercise->Label6->show();
        exercise->Label7->show();
        const QRect keys = inLayout(exercise, exercise->Keyboard);
        QVERIFY(exercise->Keyboard->isVisible());
        QVERIFY(QRect(QPoint(0, 0), tk::kLayoutSize).contains(keys));
        for (QWidget* kept : keptInView(exercise)) {
            // Each as it shows at some time, the prompts included.
            kept->show();
            QVERIFY2(!inLayout(exercise, kept).intersects(keys),
                     qPrintable(kept->objectName() + QLatin1String(" under the keyboard")));
        }
    }
}

void TestKeyboard::whenItShows_data()
{
    QTest::addColumn<bool>("atEveryOpening");
    QTest::addColumn<QString>("before"); // what the child does first: "mouse", "finger"
    QTest::addColumn<bool>("shownAfter");
    QTest::addColumn<bool>("shownAgain"); // at the next opening

    QTest::newRow("a mouse and a keyboard") << false << "mouse" << false << false;
    QTest::newRow("a finger") << false << "finger" << true << true;
    QTest::newRow("the teacher asks") << true << "mouse" << true << true;
}

void TestKeyboard::whenItShows()
{
    QFETCH(bool, atEveryOpening);
    QFETCH(QString, before);
    AtEveryOpening asked(atEveryOpening);
    for (ExerciseFrame* exercise :
         {static_cast<ExerciseFrame*>(Form2), static_cast<ExerciseFrame*>(Form111),
          static_cast<ExerciseFrame*>(Form1111)}) {
        open(exercise);
        QCOMPARE(exercise->Keyboard->isVisible(), atEveryOpening);
        auto* answerBox = child<tk::Memo>(exercise, "Memo2");
        if (before == QLatin1String("finger"))
            tap(answerBox);
        else
            click(answerBox);
        QTEST(exercise->Keyboard->isVisible(), "shownAfter");
        click(exercise->Keyboard->caseKey());
        click(exercise->SpeedButton4);
        open(exercise);
        QTEST(exercise->Keyboard->isVisible(), "shownAgain");
        // Each opening starts with the small letters.
        QVERIFY(!exercise->Keyboard->capitals());
    }
    // Exercise 1 is answered with two buttons: no keyboard there.
    QVERIFY(!exerciseWindow(QStringLiteral("Form1"))->Keyboard);
}

void TestKeyboard::playedToTheChampionWithTheKeysAlone_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("byTouch");
    for (const char* window : {"Form2", "Form111", "Form1111"}) {
        QTest::addRow("%s, shown by a finger", window) << window << true;
        QTest::addRow("%s, shown at the opening", window) << window << false;
    }
}

void TestKeyboard::playedToTheChampionWithTheKeysAlone()
{
    QFETCH(QString, window);
    QFETCH(bool, byTouch);
    ExerciseFrame* exercise = exerciseWindow(window);
    AtEveryOpening asked(!byTouch);
    exercise->Memo4->setText(tally(kTokens - 2));
    open(exercise);
    auto* answerBox = child<tk::Memo>(exercise, "Memo2");
    auto* expected = child<tk::Memo>(exercise, "Memo3");
    if (byTouch)
        tap(answerBox);
    QVERIFY(exercise->Keyboard->isVisible());
    QStringList opened;
    for (int answer = 0; answer < 2; ++answer) {
        showItem(exercise);
        // The answer box takes the keys from there on; no key event is sent
        // by the test.
        tap(answerBox);
        if (answer == 1)
            answerChampion(&opened);
        typeWithKeys(exercise->Keyboard, expected->text());
        QCOMPARE(answerBox->text(), expected->text());
        click(exercise->Image2);
        if (answer == 0)
            QCOMPARE(exercise->Memo4->text(), tally(kTokens - 1));
    }
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened.first().startsWith(QLatin1String("TOKBottomDlg")));
}

void TestKeyboard::showItem(ExerciseFrame* window)
{
    if (window == Form2) {
        m_fixture->forceDraws({37});
        click(Form2->SpeedButton1);
    } else {
        m_fixture->forceDraws({window == Form111 ? 3 : 1});
        click(child<tk::Button>(window, "Button2"));
    }
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
