// SPDX-License-Identifier: GPL-3.0-or-later
// The keys a child presses in the four exercise windows' typing boxes: which
// character code reaches the box's key handler, what the handler makes of
// it, and what lands in the box. Keys reach the handlers as character codes:
// Backspace 8, Enter 13, Escape 27, the letters, and any other key that
// types a character; keys that type nothing (Tab, arrows, Delete) and the
// Ctrl shortcuts are commands and reach no handler.
//
// And the keyboard alone, as a child without a mouse (or with a switch,
// which sends Tab and Space) plays: Tab and Shift+Tab go through every
// control of each window in reading order, Space and Enter press them, Tab
// never types into a box, Enter checks a typed answer, Escape closes the
// help.
#include "frame/ExerciseFrame.h"
#include "letters/Pegra.h"
#include "letters/Pegra11.h"
#include "menu/Aider.h"
#include "menu/Grapi.h"
#include "support/ScreenSetFixture.h"
#include "support/SentenceRecords.h"
#include "toolkit/Colours.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QtTest>

#include <algorithm>

using namespace testing;

namespace {
constexpr int kNone = -1; // the handler did not run
constexpr int kDropped = 15;

ExerciseFrame* exerciseWindow(int exercise)
{
    switch (exercise) {
    case 1:
        return Form1;
    case 2:
        return Form2;
    case 3:
        return Form111;
    default:
        return Form1111;
    }
}
} // namespace

class TestKeys : public FixtureSuite {
    Q_OBJECT

private slots:
    void keyReachesTheHandler_data();
    void keyReachesTheHandler();
    void enterOnAFocusedButtonClicksIt_data();
    void enterOnAFocusedButtonClicksIt();
    void tabGoesThroughEveryControl_data();
    void tabGoesThroughEveryControl();
    void aKeyPressesEachControl_data();
    void aKeyPressesEachControl();
    void tabNeverTypes_data();
    void tabNeverTypes();
    void enterChecksATypedAnswer_data();
    void enterChecksATypedAnswer();
    void escapeClosesTheHelp();
    void aClickLeavesTheFocusWhereTheChildTypes();
    void theFocusMarkFollowsTheKeyboard();
};

namespace {

// The controls Tab visits from the focus, in order, until it comes back.
QStringList tabChain(Qt::Key key = Qt::Key_Tab)
{
    QStringList visited;
    QWidget* start = QApplication::focusWidget();
    if (!start)
        return {QStringLiteral("(no focus)")};
    visited << start->objectName();
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key,
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* now = QApplication::focusWidget();
        if (now == start)
            return visited;
        visited << (now ? now->objectName() : QStringLiteral("(no focus)"));
    }
    return visited << QStringLiteral("(never back)");
}

} // namespace

void TestKeys::keyReachesTheHandler_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seen");       // the code the handler got, or kNone
    QTest::addColumn<int>("kept");       // what it left of it
    QTest::addColumn<QString>("result"); // the box's text after the key, from "b"

    struct Key {
        const char* name;
        int key;
        QString text;
    };
    const Key keys[] = {
        {"a", Qt::Key_A, QStringLiteral("a")},
        {"Z", Qt::Key_Z, QStringLiteral("Z")},
        {"5", Qt::Key_5, QStringLiteral("5")},
        {"e acute", Qt::Key_unknown, QStringLiteral("é")},
        {"space", Qt::Key_Space, QStringLiteral(" ")},
        {"Backspace", Qt::Key_Backspace, QStringLiteral("\b")},
        {"Enter", Qt::Key_Return, QStringLiteral("\r")},
        {"Escape", Qt::Key_Escape, QString(QChar(27))},
        {"Delete", Qt::Key_Delete, QString()},
        {"Left", Qt::Key_Left, QString()},
    };
    struct Box {
        int exercise;
        const char* name;
        bool spaces;
    };
    // Every box a child types into; the sentence answer takes spaces too.
    const Box boxes[] = {{1, "Memo1", false},
                         {2, "Memo1", false},
                         {2, "Memo2", false},
                         {3, "Memo2", false},
                         {4, "Memo2", true}};
    for (const Box& box : boxes)
        for (const Key& k : keys) {
            int seen = kNone;
            int kept = kNone;
            QString result = QStringLiteral("b");
            const bool character = !k.text.isEmpty();
            if (character) {
                seen = k.text.at(0).unicode();
                const bool letter = k.text.at(0).isLetter() && k.text.at(0).unicode() < 0x80;
                const bool passes = letter || seen == 8 || (box.spaces && seen == ' ');
                kept = passes ? seen : kDropped;
                if (seen == 8)
                    result = QString();
                else if (passes)
                    result += k.text;
            }
            QTest::addRow("exercise %d %s %s", box.exercise, box.name, k.name)
                << box.exercise << QString::fromLatin1(box.name) << k.key << k.text << seen << kept
                << result;
        }
}

void TestKeys::keyReachesTheHandler()
{
    QFETCH(int, exercise);
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, seen);
    QFETCH(int, kept);
    QFETCH(QString, result);

    ExerciseFrame* window = exerciseWindow(exercise);
    showAndActivate(Grandipeti);
    showAndActivate(window);
    auto* memo = child<tk::Memo>(window, qPrintable(box));
    memo->setReadOnly(false);
    memo->setMaxLength(8);
    memo->setText(QStringLiteral("b"));
    memo->setFocus();
    QTextCursor end = memo->textCursor();
    end.movePosition(QTextCursor::End);
    memo->setTextCursor(end);

    // Exercise 2 shows its check prompt for every key in the letter box.
    auto* prompt = window->findChild<tk::Label*>(QStringLiteral("Label8"));
    if (prompt)
        prompt->hide();
    int got = kNone;
    int left = kNone;
    bool promptShown = false;
    auto handler = memo->onKeyPress;
    QVERIFY(handler);
    memo->onKeyPress = [&](QChar& c) {
        got = c.unicode();
        handler(c);
        left = c.unicode();
        promptShown = prompt && prompt->isVisible();
    };

    QTest::sendKeyEvent(QTest::Click, memo, Qt::Key(key), text, Qt::NoModifier);

    QCOMPARE(got, seen);
    QCOMPARE(left, kept);
    QCOMPARE(memo->text(), result);
    if (exercise == 2 && box == QLatin1String("Memo1"))
        QCOMPARE(promptShown, seen != kNone);
}

void TestKeys::enterOnAFocusedButtonClicksIt_data()
{
    QTest::addColumn<int>("key");
    QTest::addRow("Return") << int(Qt::Key_Return);
    QTest::addRow("Enter of the keypad") << int(Qt::Key_Enter);
    QTest::addRow("Space") << int(Qt::Key_Space);
}

void TestKeys::enterOnAFocusedButtonClicksIt()
{
    QFETCH(int, key);
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;

    // "AIDE" in the main menu opens the help window.
    showAndActivate(Grandipeti);
    Grandipeti->Button1->setFocus();
    QTest::keyClick(Grandipeti->Button1, Qt::Key(key), modifiers);
    QVERIFY(OKBottomDlg1->isVisible());

    // "Nouveau mot" draws a word.
    m_fixture->writeFile(QStringLiteral("Mot.txt"), "chat\r\n");
    showAndActivate(Form111);
    auto* newWord = Form111->Button2;
    newWord->setFocus();
    QTest::keyClick(newWord, Qt::Key(key), modifiers);
    QCOMPARE(Form111->Memo1->text(), QStringLiteral("chat"));
}

void TestKeys::tabGoesThroughEveryControl_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("chain"); // from the focus the window opens with

    // Row by row from the top, each row from the left: the menu's entries
    // down their staircase, then "AIDE" and the exit picture; the help's
    // text, then OK; in an exercise, the letter styles and "Sommaire" along
    // the top, the draw or "Nouveau..." button, the item, the answer and its
    // check. The style in force is disabled, and skipped.
    const QStringList menu{"Button1", "Image1", "Panel1", "Panel2", "Panel5", "Panel6"};
    const QStringList letters{"Memo1",        "Panel3",       "Panel4",
                              "SpeedButton3", "SpeedButton4", "SpeedButton1"};
    const QStringList typed{"Memo1", "Memo2", "Image2", "SpeedButton3", "SpeedButton4", "Button2"};
    QTest::newRow("menu") << "Grandipeti"
                          << "opened" << menu;
    QTest::newRow("help") << "OKBottomDlg1"
                          << "opened" << QStringList{"OKBtn", "Memo1"};
    QTest::newRow("exercise 1") << "Form1"
                                << "opened" << letters;
    QTest::newRow("exercise 1, a letter drawn") << "Form1"
                                                << "drawn" << letters;
    QTest::newRow("exercise 2") << "Form2"
                                << "opened"
                                << QStringList{"Memo1",        "Memo2",        "Image2",
                                               "SpeedButton3", "SpeedButton4", "SpeedButton1"};
    QTest::newRow("exercise 3") << "Form111"
                                << "opened" << typed;
    QTest::newRow("exercise 4") << "Form1111"
                                << "opened" << typed;
}

void TestKeys::tabGoesThroughEveryControl()
{
    QFETCH(QString, window);
    QFETCH(QString, state);
    QFETCH(QStringList, chain);

    showAndActivate(Grandipeti);
    tk::Form* form = Grandipeti;
    if (window == QLatin1String("OKBottomDlg1")) {
        click(Grandipeti->Button1);
        form = OKBottomDlg1;
        showAndActivate(form);
    } else if (window != QLatin1String("Grandipeti")) {
        form = exerciseWindow(window);
        showAndActivate(form);
    }
    if (state == QLatin1String("drawn")) {
        m_fixture->forceDraws({0});
        click(Form1->SpeedButton1);
    }
    QCOMPARE(QApplication::activeWindow(), form);
    QCOMPARE(tabChain(), chain);
    // Shift+Tab goes the same way back.
    QStringList back = chain.mid(1);
    std::reverse(back.begin(), back.end());
    back.prepend(chain.first());
    QCOMPARE(tabChain(Qt::Key_Backtab), back);
}

void TestKeys::aKeyPressesEachControl_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");

    const char* const controls[][2] = {
        {"Grandipeti", "Panel1"},  {"Grandipeti", "Panel2"},  {"Grandipeti", "Panel5"},
        {"Grandipeti", "Panel6"},  {"Grandipeti", "Image1"},  {"Form1", "SpeedButton1"},
        {"Form1", "Panel3"},       {"Form1", "Panel4"},       {"Form2", "Image2"},
        {"Form2", "SpeedButton3"}, {"Form2", "SpeedButton4"},
    };
    const std::pair<const char*, int> keys[] = {
        {"Space", Qt::Key_Space}, {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}};
    for (const auto& control : controls)
        for (const auto& [name, key] : keys)
            QTest::addRow("%s %s %s", control[0], control[1], name)
                << control[0] << control[1] << key;
}

void TestKeys::aKeyPressesEachControl()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, key);

    showAndActivate(Grandipeti);
    tk::Form* form = Grandipeti;
    if (window != QLatin1String("Grandipeti")) {
        form = exerciseWindow(window);
        showAndActivate(form);
        // A letter "b" to answer, and in exercise 2 its right answer typed.
        m_fixture->forceDraws({0, 0});
        click(form == Form1 ? Form1->SpeedButton1 : Form2->SpeedButton1);
        if (form == Form2)
            typeText(Form2->Memo2, QStringLiteral("B"));
    }
    auto* pressed = child(form, qPrintable(control));
    QVERIFY(pressed->focusPolicy() & Qt::TabFocus);
    QString quitBox;
    if (control == QLatin1String("Image1"))
        whenModalOpens([&](QWidget* modal) {
            quitBox = modal->windowTitle();
            pressBoxButton(modal, QStringLiteral("Non"));
        });
    pressed->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pressed, Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

    // What the click does, the key did.
    const QMap<QString, tk::Form*> opens{
        {"Panel1", Form1}, {"Panel2", Form2}, {"Panel5", Form111}, {"Panel6", Form1111}};
    if (form == Grandipeti && opens.contains(control))
        QVERIFY(opens[control]->isVisible());
    else if (control == QLatin1String("Image1"))
        QCOMPARE(quitBox, QStringLiteral("Confirmation"));
    else if (control == QLatin1String("SpeedButton1"))
        QCOMPARE(Form1->Memo1->text(), QStringLiteral("b"));
    else if (control == QLatin1String("Panel3"))
        QCOMPARE(Form1->Label6->caption().trimmed(), QStringLiteral("Beurkkk...."));
    else if (control == QLatin1String("Panel4") || control == QLatin1String("Image2"))
        QCOMPARE(form->findChild<tk::Label*>("Label6")->caption(),
                 QStringLiteral("Bravo...Bonne réponse !"));
    else if (control == QLatin1String("SpeedButton3"))
        QVERIFY(!Form2->SpeedButton3->isEnabled());
    else if (control == QLatin1String("SpeedButton4"))
        QVERIFY(!Form2->isVisible());
    else
        QFAIL("no such control in the table");
    QCOMPARE(m_fixture->takeErrors(), QStringList());
}

void TestKeys::tabNeverTypes_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    const char* const boxes[][2] = {{"Form1", "Memo1"},    {"Form2", "Memo1"},
                                    {"Form2", "Memo2"},    {"Form111", "Memo2"},
                                    {"Form1111", "Memo2"}, {"a window with one box", "Memo"}};
    for (const auto& box : boxes) {
        QTest::addRow("%s %s Tab", box[0], box[1]) << box[0] << box[1] << int(Qt::Key_Tab);
        QTest::addRow("%s %s Shift+Tab", box[0], box[1])
            << box[0] << box[1] << int(Qt::Key_Backtab);
    }
}

void TestKeys::tabNeverTypes()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(int, key);

    std::unique_ptr<tk::Form> plain;
    tk::Memo* memo = nullptr;
    if (window.startsWith(QLatin1String("a window"))) {
        // Nothing else to go to, and a key hook that lets every key through:
        // the box still types no tab.
        tk::Form* form = plainForm(plain);
        memo = new tk::Memo(form, box);
        memo->setGeometry(10, 10, 200, 40);
        memo->onKeyPress = [](QChar&) {};
        showAndActivate(form);
    } else {
        showAndActivate(Grandipeti);
        ExerciseFrame* form = exerciseWindow(window);
        showAndActivate(form);
        memo = child<tk::Memo>(form, qPrintable(box));
    }
    memo->setText(QStringLiteral("b"));
    memo->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(memo, Qt::Key(key),
                    key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QTest::keyClick(memo, Qt::Key(key),
                    key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);

    QCOMPARE(memo->toPlainText(), QStringLiteral("b"));
    QCOMPARE(memo->text(), QStringLiteral("b"));
    if (!plain)
        QVERIFY(!memo->hasFocus());
}

void TestKeys::enterChecksATypedAnswer_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    for (const char* window : {"Form2", "Form111", "Form1111"}) {
        QTest::addRow("%s Return", window) << window << int(Qt::Key_Return);
        QTest::addRow("%s Enter", window) << window << int(Qt::Key_Enter);
    }
}

void TestKeys::enterChecksATypedAnswer()
{
    QFETCH(QString, window);
    QFETCH(int, key);
    m_fixture->writeFile(QStringLiteral("Mot.txt"), "chat\r\n");
    m_fixture->writeFile(QStringLiteral("adresse.adr"),
                         sentenceRecord("le chat dor", "le chat dort"));

    showAndActivate(Grandipeti);
    ExerciseFrame* form = exerciseWindow(window);
    showAndActivate(form);
    auto* answer = child<tk::Memo>(form, "Memo2");
    QString right;
    if (form == Form2) {
        m_fixture->forceDraws({0});
        click(Form2->SpeedButton1);
        right = QStringLiteral("B");
    } else if (form == Form111) {
        click(Form111->Button2);
        right = QStringLiteral("CHAT");
    } else {
        right = QStringLiteral("le chat dort");
    }
    answer->setFocus(Qt::TabFocusReason);
    typeText(answer, right);
    QTest::keyClick(answer, Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

    QCOMPARE(child<tk::Label>(form, "Label6")->caption(),
             QStringLiteral("Bravo...Bonne réponse !"));
    QVERIFY(child<tk::Label>(form, "Label6")->isVisible());
    QCOMPARE(answer->toPlainText(), right);
    QCOMPARE(m_fixture->takeErrors(), QStringList());
}

void TestKeys::escapeClosesTheHelp()
{
    showAndActivate(Grandipeti);
    click(Grandipeti->Button1);
    showAndActivate(OKBottomDlg1);
    QCOMPARE(QApplication::focusWidget(), OKBottomDlg1->OKBtn);
    QTest::keyClick(OKBottomDlg1->OKBtn, Qt::Key_Escape);
    QVERIFY(!OKBottomDlg1->isVisible());

    // From its text box too.
    click(Grandipeti->Button1);
    OKBottomDlg1->Memo1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(OKBottomDlg1->Memo1, Qt::Key_Escape);
    QVERIFY(!OKBottomDlg1->isVisible());
}

void TestKeys::aClickLeavesTheFocusWhereTheChildTypes()
{
    showAndActivate(Grandipeti);
    showAndActivate(Form2);
    m_fixture->forceDraws({0});
    click(Form2->SpeedButton1);
    click(Form2->Memo2->viewport());
    typeText(Form2->Memo2, QStringLiteral("C"));
    click(Form2->Image2);
    QCOMPARE(Form2->Label6->caption().trimmed(), QStringLiteral("Beurkkk...."));
    QCOMPARE(QApplication::focusWidget(), Form2->Memo2);
    QTest::keyClick(Form2->Memo2, Qt::Key_Backspace);
    typeText(Form2->Memo2, QStringLiteral("B"));
    QCOMPARE(Form2->Memo2->text(), QStringLiteral("B"));
}

void TestKeys::theFocusMarkFollowsTheKeyboard()
{
    // The mark: the yellow of the ring, one pixel in from the edge.
    const auto marked = [](QWidget* w) {
        const QImage shot = w->grab().toImage();
        return shot.pixelColor(shot.width() / 2, 2 * int(shot.devicePixelRatio())) ==
               tk::colour::yellow;
    };
    showAndActivate(Grandipeti);
    // Whatever the tests before did: a press of the pointer, as a child
    // with a mouse gives, and the window as it always was.
    QTest::mouseClick(Grandipeti, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(QApplication::focusWidget(), Grandipeti->Button1);
    QVERIFY(!marked(Grandipeti->Button1));
    QTest::keyClick(Grandipeti->Button1, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    QVERIFY(next != Grandipeti->Button1);
    QVERIFY(marked(next));
    QVERIFY(!marked(Grandipeti->Button1));
    // A press of the pointer puts it away.
    QTest::mousePress(Grandipeti, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(Grandipeti, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(!marked(next));
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
